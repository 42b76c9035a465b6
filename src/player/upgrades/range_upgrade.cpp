#include "player/upgrades/range_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void RangeUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeRange_lvl1", changeRange_lvl1);
  t("changeProjectileSpeed_lvl1", changeProjectileSpeed_lvl1);
  t("changeKnockBackPower_lvl1", changeKnockBackPower_lvl1);
  t("changeRange_lvl2", changeRange_lvl2);
  t("changeProjectileSpeed_lvl2", changeProjectileSpeed_lvl2);
  t("changeKnockBackPower_lvl2", changeKnockBackPower_lvl2);
  t("changeDamage_lvl2", changeDamage_lvl2);
  t("changePiercing_lvl3", changePiercing_lvl3);
  t("changeDamage_lvl3", changeDamage_lvl3);
}

void RangeUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeEffectiveRange(s * changeRange_lvl1); });
  ForEachWeapon([&](Weapon& w) { w.ChangeProjectileSpeed(s * changeProjectileSpeed_lvl1); });
  ForEachWeapon([&](Weapon& w) { w.ChangeKnockbackPower(s * changeKnockBackPower_lvl1); });
}

void RangeUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeEffectiveRange(s * changeRange_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeProjectileSpeed(s * changeProjectileSpeed_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeKnockbackPower(s * changeKnockBackPower_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage_lvl2); });
}

void RangeUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangePiercing(static_cast<int>(s) * changePiercing_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage_lvl3); });
}

}  // namespace rf
