#include "enemies/enemies_register.h"

#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "enemies/enemy_explosive_mine.h"
#include "enemies/enemy_fire_field.h"
#include "enemies/enemy_projectile.h"
#include "enemies/fire_mortar_phantom.h"
#include "enemies/fire_mortar_projectile.h"
#include "enemies/mine_phantom.h"
#include "platform/templates.h"

namespace rf {

void RegisterEnemies() {
  Components::Register<Enemy>();
  Components::Register<DangerZone>();
  Components::Register<NormallEnemyProjectile>();
  Components::Register<EnemyClusterProjectile>();
  Components::Register<TracerEnemyProjectile>();
  Components::Register<FireMortarEnemyProjectile>();
  Components::Register<EnemyFireField>();
  Components::Register<EnemyExplosiveMine>();
  Components::Register<FireMortarPhantom>();
  Components::Register<MinePhantom>();
}

}  // namespace rf
