#include "player/upgrades/damage_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void DamageUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeDamage_lvl1", changeDamage_lvl1);
  t("changeDamage_lvl2", changeDamage_lvl2);
  t("changeProjectileSize_lvl2", changeProjectileSize_lvl2);
  t("changeDamage_lvl3", changeDamage_lvl3);
  t("changeMissDegree_lvl3", changeMissDegree_lvl3);
  t("changeRecoil_lvl3", changeRecoil_lvl3);
  t("changeEffectiveRange_lvl3", changeEffectiveRange_lvl3);
  t("changeDamage_lvl4", changeDamage_lvl4);
  t("changeProjectileSize_lvl4", changeProjectileSize_lvl4);
  t("changeFireRate_lvl4", changeFireRate_lvl4);
}

void DamageUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage_lvl1); });
}

void DamageUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeBulletSize(s * changeProjectileSize_lvl2); });
}

void DamageUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeNormalMissDegree(s * changeMissDegree_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeRecoil(s * changeRecoil_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeEffectiveRange(s * changeEffectiveRange_lvl3); });
}

void DamageUpgrade::UpgradeLevel_4(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeDamage(s * changeDamage_lvl4); });
  ForEachWeapon([&](Weapon& w) { w.ChangeBulletSize(s * changeProjectileSize_lvl4); });
  ForEachWeapon([&](Weapon& w) { w.ChangeFireRate(s * changeFireRate_lvl4); });
}

void DamageUpgrade::UpgradeLevel_5(bool activate) {
  ForEachWeapon([&](Weapon& w) { w.ChangeIncendiaryBulletCondition(activate); });
}

}  // namespace rf
