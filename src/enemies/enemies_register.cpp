#include "enemies/enemies_register.h"

#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "enemies/enemy_projectile.h"
#include "platform/templates.h"

namespace rf {

void RegisterEnemies() {
  Components::Register<Enemy>();
  Components::Register<DangerZone>();
  Components::Register<NormallEnemyProjectile>();
  Components::Register<EnemyClusterProjectile>();
  Components::Register<TracerEnemyProjectile>();
}

}  // namespace rf
