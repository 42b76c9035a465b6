#include "player/upgrades/speed_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void SpeedUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeRunSpeed_lvl1", changeRunSpeed_lvl1);
  t("changeWalkSpeed_lvl1", changeWalkSpeed_lvl1);
  t("changeRunSpeed_lvl2", changeRunSpeed_lvl2);
  t("changeWalkSpeed_lvl2", changeWalkSpeed_lvl2);
  t("changeReloadTime_lvl2", changeReloadTime_lvl2);
  t("changeRunSpeed_lvl3", changeRunSpeed_lvl3);
  t("changeWalkSpeed_lvl3", changeWalkSpeed_lvl3);
  t("ChangeMaxHP_lvl3", ChangeMaxHP_lvl3);
  t("changeRunSpeed_lvl4", changeRunSpeed_lvl4);
  t("changeWalkSpeed_lvl4", changeWalkSpeed_lvl4);
  t("changeMagazineSize_lvl4", changeMagazineSize_lvl4);
}

void SpeedUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl1);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl1);
}

void SpeedUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl2);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl2);
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl2); });
}

void SpeedUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl3);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl3);
  if (Player* p = player.get()) p->ChangePlayerMaxHP(s * static_cast<float>(ChangeMaxHP_lvl3));
}

void SpeedUpgrade::UpgradeLevel_4(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl4);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl4);
  ForEachWeapon([&](Weapon& w) { w.ChangeMagazineSize(s * changeMagazineSize_lvl4); });
}

}  // namespace rf
