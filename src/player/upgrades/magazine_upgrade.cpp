#include "player/upgrades/magazine_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void MagazineUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeMagazineSize_lvl1", changeMagazineSize_lvl1);
  t("changeMagazineSize_lvl2", changeMagazineSize_lvl2);
  t("changeReloadTime_lvl2", changeReloadTime_lvl2);
  t("changeOverloadTime_lvl2", changeOverloadTime_lvl2);
  t("changeMagazineSize_lvl3", changeMagazineSize_lvl3);
  t("changeReloadTime_lvl3", changeReloadTime_lvl3);
  t("changeOverLoadZone_lvl3", changeOverLoadZone_lvl3);
  t("changeOverloadTime_lvl3", changeOverloadTime_lvl3);
  t("changeRunSpeed_lvl3", changeRunSpeed_lvl3);
  t("changeWalkSpeed_lvl3", changeWalkSpeed_lvl3);
}

void MagazineUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeMagazineSize(s * changeMagazineSize_lvl1); });
}

void MagazineUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeMagazineSize(s * changeMagazineSize_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadBounseTime(s * changeOverloadTime_lvl2); });
}

void MagazineUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeMagazineSize(s * changeMagazineSize_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadArea(s * changeOverLoadZone_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadBounseTime(s * changeOverloadTime_lvl3); });
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl3);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl3);
}

}  // namespace rf
