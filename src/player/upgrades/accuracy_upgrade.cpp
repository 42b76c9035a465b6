#include "player/upgrades/accuracy_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void AccuracyUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeMissDegree_lvl1", changeMissDegree_lvl1);
  t("changeRecoil_lvl1", changeRecoil_lvl1);
  t("changeMissDegree_lvl2", changeMissDegree_lvl2);
  t("changeRecoil_lvl2", changeRecoil_lvl2);
  t("changeFireRate_lvl2", changeFireRate_lvl2);
  t("changeRunSpeed_lvl2", changeRunSpeed_lvl2);
  t("changeDubbleDamageChance_lvl3", changeDubbleDamageChance_lvl3);
}

void AccuracyUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeNormalMissDegree(s * changeMissDegree_lvl1); });
  ForEachWeapon([&](Weapon& w) { w.ChangeRecoil(s * changeRecoil_lvl1); });
}

void AccuracyUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeNormalMissDegree(s * changeMissDegree_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeRecoil(s * changeRecoil_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeFireRate(s * changeFireRate_lvl2); });
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl2);
}

void AccuracyUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeDubbleDamageChance(s * changeDubbleDamageChance_lvl3); });
}

}  // namespace rf
