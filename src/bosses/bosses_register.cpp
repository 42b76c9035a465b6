#include "bosses/bosses_register.h"

#include "bosses/boss_fight.h"
#include "bosses/shadow_boss.h"
#include "bosses/shadow_boss_projectile.h"
#include "bosses/shadow_boss_weapon.h"
#include "platform/templates.h"

namespace rf {

void RegisterBosses() {
  Components::Register<BossFight>();
  Components::Register<ShadowBoss>();
  Components::Register<ShadowBossWeapon>();
  Components::Register<ShadowBossProjectile>();
}

}  // namespace rf
