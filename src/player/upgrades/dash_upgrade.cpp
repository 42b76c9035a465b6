#include "player/upgrades/dash_upgrade.h"

#include "player/dash_wave.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/power_template.h"
#include "weapons/weapon.h"

namespace rf {

void DashUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeDashChargeTime_lvl1", changeDashChargeTime_lvl1);
  t("changeDashChargeTime_lvl2", changeDashChargeTime_lvl2);
  t("changeDashDistance_lvl2", changeDashDistance_lvl2);
  t("changeRunSpeed_lvl2", changeRunSpeed_lvl2);
  t("changeWalkSpeed_lvl2", changeWalkSpeed_lvl2);
  t("dashWaveCode", dashWaveCode);
}

void DashUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeDashChargeDuration(s * changeDashChargeTime_lvl1);
}

void DashUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeDashChargeDuration(s * changeDashChargeTime_lvl2);
  if (Player* p = player.get()) p->ChangeDashDistance(s * changeDashDistance_lvl2);
  if (Player* p = player.get()) p->ChangeRunSpeed(s * changeRunSpeed_lvl2);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl2);
}

void DashUpgrade::UpgradeLevel_3(bool activate) { Wave(activate); }

void DashUpgrade::Wave(bool activate) {
  Player* p = player.get();
  if (!p) return;
  auto* wave = p->GetComponent<DashWave>();
  if (!wave) wave = p->gameObject().AddComponent<DashWave>();
  wave->SetEnabled(activate);
  DashWave settings;
  ReadTemplateComponent(dashWaveCode, settings);
  wave->Setup(settings);
}

}  // namespace rf
