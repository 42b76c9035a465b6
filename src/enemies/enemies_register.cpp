#include "enemies/enemies_register.h"

#include "enemies/attacker_phantom.h"
#include "enemies/cluster_phantom.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "enemies/enemy_projectile.h"
#include "enemies/laser_phantom.h"
#include "enemies/shotgun_phantom.h"
#include "platform/templates.h"

namespace rf {

void RegisterEnemies() {
  Components::Register<Enemy>();
  Components::Register<DangerZone>();
  Components::Register<NormallEnemyProjectile>();
  Components::Register<EnemyClusterProjectile>();
  Components::Register<AttackerPhantom>();
  Components::Register<ShotgunPhantom>();
  Components::Register<ClusterPhantom>();
  Components::Register<LaserPhantom>();
}

}  // namespace rf
