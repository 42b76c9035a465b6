#include "player/upgrades/reload_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void ReloadUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeReloadTime_lvl1", changeReloadTime_lvl1);
  t("changeOverLoadArea_lvl1", changeOverLoadArea_lvl1);
  t("changeReloadTime_lvl2", changeReloadTime_lvl2);
  t("changeOverLoadArea_lvl2", changeOverLoadArea_lvl2);
  t("changeOverLoadFireRate_lvl2", changeOverLoadFireRate_lvl2);
  t("changeOverLoadArea_lvl3", changeOverLoadArea_lvl3);
  t("changeNormalMissDegreeTime_lvl3", changeNormalMissDegreeTime_lvl3);
  t("changeOverLoadTime_lvl3", changeOverLoadTime_lvl3);
  t("changeReloadTime_lvl3", changeReloadTime_lvl3);
  t("changeReloadTime_lvl4", changeReloadTime_lvl4);
  t("changeOverLoadDamage_lvl4", changeOverLoadDamage_lvl4);
  t("changeOverLoadFireRate_lvl4", changeOverLoadFireRate_lvl4);
  t("changeNormalMissDegree_lvl4", changeNormalMissDegree_lvl4);
}

void ReloadUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl1); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadArea(s * changeOverLoadArea_lvl1); });
}

void ReloadUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadArea(s * changeOverLoadArea_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadFireRate(s * changeOverLoadFireRate_lvl2); });
}

void ReloadUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadArea(s * changeOverLoadArea_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeNormalMissDegree(s * changeNormalMissDegreeTime_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadBounseTime(s * changeOverLoadTime_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl3); });
}

void ReloadUpgrade::UpgradeLevel_4(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl4); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadDamage(s * changeOverLoadDamage_lvl4); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadFireRate(s * changeOverLoadFireRate_lvl4); });
  ForEachWeapon([&](Weapon& w) { w.ChangeNormalMissDegree(s * changeNormalMissDegree_lvl4); });
}

}  // namespace rf
