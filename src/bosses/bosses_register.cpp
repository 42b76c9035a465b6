#include "bosses/bosses_register.h"

#include "bosses/boss_fight.h"
#include "bosses/fire_boss_child_mark_spawn.h"
#include "bosses/fire_child.h"
#include "bosses/fire_phantom_boss.h"
#include "bosses/fire_shield.h"
#include "bosses/ground_mark_fire.h"
#include "bosses/lava_shield.h"
#include "platform/templates.h"

namespace rf {

void RegisterBosses() {
  Components::Register<BossFight>();
  Components::Register<FirePhantomBoss>();
  Components::Register<FireChild>();
  Components::Register<FireBossChildMarkSpawn>();
  Components::Register<GroundMarkFire>();
  Components::Register<LavaShield>();
  Components::Register<FireShield>();
}

}  // namespace rf
