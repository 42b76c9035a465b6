/*
 * Enters the enemies, their shots, the fire field, the mine and the warning zone in the component
 * registry, one call per concrete type.
 */
#include "enemies/enemies_register.h"

#include "enemies/armored_phantom.h"
#include "enemies/attacker_phantom.h"
#include "enemies/cluster_phantom.h"
#include "enemies/crystal_phantom.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "enemies/enemy_explosive_mine.h"
#include "enemies/enemy_fire_field.h"
#include "enemies/enemy_projectile.h"
#include "enemies/explosive_phantom.h"
#include "enemies/fire_mortar_phantom.h"
#include "enemies/fire_mortar_projectile.h"
#include "enemies/ghost_enemy.h"
#include "enemies/golden_phantom.h"
#include "enemies/laser_phantom.h"
#include "enemies/little_phantom.h"
#include "enemies/mine_phantom.h"
#include "enemies/shotgun_phantom.h"
#include "enemies/spliter_little_phantom.h"
#include "enemies/suicide_phantom.h"
#include "enemies/teleporter_phantom.h"
#include "platform/templates.h"

namespace rf {

// Run this before templates or content that use these types are loaded. A new enemy component
// needs both its include above and its own line here.
void RegisterEnemies() {
  // Enemy is not just a base class: it also works alone as the plain enemy that walks at the
  // player, so it is registered too.
  Components::Register<Enemy>();
  Components::Register<DangerZone>();
  Components::Register<NormallEnemyProjectile>();
  Components::Register<EnemyClusterProjectile>();
  Components::Register<AttackerPhantom>();
  // Registered apart from AttackerPhantom, although it builds on that class, since each call
  // covers just the type it names.
  Components::Register<ShotgunPhantom>();
  Components::Register<ClusterPhantom>();
  Components::Register<LaserPhantom>();
  Components::Register<GhostEnemy>();
  Components::Register<LittlePhantom>();
  Components::Register<ArmoredPhantom>();
  Components::Register<ExplosivePhantom>();
  Components::Register<SuicidePhantom>();
  Components::Register<SpliterLittlePhantom>();
  Components::Register<TeleporterPhantom>();
  Components::Register<CrystalPhantom>();
  Components::Register<GoldenPhantom>();
  Components::Register<TracerEnemyProjectile>();
  Components::Register<FireMortarEnemyProjectile>();
  Components::Register<EnemyFireField>();
  Components::Register<EnemyExplosiveMine>();
  Components::Register<FireMortarPhantom>();
  Components::Register<MinePhantom>();
}

}  // namespace rf
