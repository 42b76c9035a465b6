#include "player/upgrades/absorber_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void AbsorberUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeAbsorbRange_lvl1", changeAbsorbRange_lvl1);
  t("changeXpMultiplier_lvl1", changeXpMultiplier_lvl1);
  t("changeAbsorbRange_lvl2", changeAbsorbRange_lvl2);
  t("changeXpMultiplier_lvl2", changeXpMultiplier_lvl2);
  t("changeVeiwDistance_lvl2", changeVeiwDistance_lvl2);
  t("changeAbsorbRange_lvl3", changeAbsorbRange_lvl3);
  t("changeVeiwDistance_lvl3", changeVeiwDistance_lvl3);
  t("changeDashChargeTime_lvl3", changeDashChargeTime_lvl3);
}

void AbsorberUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (PlayerLevelManager* lm = levelManager.get()) lm->ChangeGetItemRange(s * changeAbsorbRange_lvl1);
  if (PlayerLevelManager* lm = levelManager.get()) lm->ChangeXpGetMultyplier(s * changeXpMultiplier_lvl1);
}

void AbsorberUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (PlayerLevelManager* lm = levelManager.get()) lm->ChangeGetItemRange(s * changeAbsorbRange_lvl2);
  if (PlayerLevelManager* lm = levelManager.get()) lm->ChangeXpGetMultyplier(s * changeXpMultiplier_lvl2);
  if (Player* p = player.get()) p->ChangeViewSize(s * changeVeiwDistance_lvl2);
}

void AbsorberUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (PlayerLevelManager* lm = levelManager.get()) lm->ChangeGetItemRange(s * changeAbsorbRange_lvl3);
  if (Player* p = player.get()) p->ChangeViewSize(s * changeVeiwDistance_lvl3);
  if (Player* p = player.get()) p->ChangeDashChargeDuration(s * changeDashChargeTime_lvl3);
}

}  // namespace rf
