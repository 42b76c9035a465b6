#include "player/upgrades/health_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void HealthUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("increaseHP_lvl1", increaseHP_lvl1);
  t("increaseHP_lvl2", increaseHP_lvl2);
  t("changeRunSpeed_lvl2", changeRunSpeed_lvl2);
  t("increaseHP_lvl3", increaseHP_lvl3);
  t("changeDashChargeDuration_lvl3", changeDashChargeDuration_lvl3);
}

void HealthUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangePlayerMaxHP(s * increaseHP_lvl1);
}

void HealthUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangePlayerMaxHP(s * increaseHP_lvl2);
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl2);
}

void HealthUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangePlayerMaxHP(s * increaseHP_lvl3);
  if (Player* p = player.get()) p->ChangeDashChargeDuration(s * changeDashChargeDuration_lvl3);
}

}  // namespace rf
