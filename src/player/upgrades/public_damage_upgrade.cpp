#include "player/upgrades/public_damage_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void PublicDamageUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeDamage", changeDamage);
}

void PublicDamageUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage); });
}

}  // namespace rf
