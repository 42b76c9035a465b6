/*
 * Hands the bosses' component types to the Components registry, one Register call per type. The
 * boss base goes first, then the types of the shadow boss, the tree boss and the fire phantom
 * boss, grouped by fight. The calls are independent: none takes an argument or uses another's
 * result, and the function keeps no state of its own. The type alone, as template argument, says
 * what is registered.
 */
#include "bosses/bosses_register.h"

#include "bosses/boss_fight.h"
#include "bosses/fire_boss_child_mark_spawn.h"
#include "bosses/fire_child.h"
#include "bosses/fire_phantom_boss.h"
#include "bosses/fire_shield.h"
#include "bosses/ground_mark_fire.h"
#include "bosses/lava_shield.h"
#include "bosses/shadow_boss.h"
#include "bosses/shadow_boss_projectile.h"
#include "bosses/shadow_boss_weapon.h"
#include "bosses/tree_boss.h"
#include "bosses/tree_boss_event_connection.h"
#include "bosses/tree_boss_rotating_thorn_projectile.h"
#include "bosses/tree_boss_seed.h"
#include "bosses/tree_boss_thorn_spawn_mark.h"
#include "platform/templates.h"

namespace rf {

void RegisterBosses() {
  Components::Register<BossFight>();
  Components::Register<ShadowBoss>();
  Components::Register<ShadowBossWeapon>();
  Components::Register<ShadowBossProjectile>();
  Components::Register<TreeBoss>();
  Components::Register<TreeBossSeed>();
  Components::Register<TreeBossThornSpawnMark>();
  Components::Register<TreeBossRotatingThornProjectile>();
  Components::Register<TteeBossRotatingThornProjectile>();
  Components::Register<AnimatorAndTreeBossEventConnection>();
  Components::Register<FirePhantomBoss>();
  Components::Register<FireChild>();
  Components::Register<FireBossChildMarkSpawn>();
  Components::Register<GroundMarkFire>();
  Components::Register<LavaShield>();
  Components::Register<FireShield>();
}

}  // namespace rf
