/*
 * Levels 1 and 2 are plain stat changes from the table, while level 3 switches a wave component on
 * the player, set up from the template that dashWaveCode names.
 */
#include "player/upgrades/dash_upgrade.h"

#include "player/dash_wave.h"
#include "player/player.h"
#include "player/power_template.h"

namespace rf {
namespace {

constexpr LevelChange kChanges[] = {
    {1, &Player::ChangeDashChargeDuration, "changeDashChargeTime_lvl1", -15},
    {2, &Player::ChangeDashChargeDuration, "changeDashChargeTime_lvl2", -10},
    {2, &Player::ChangeDashDistance, "changeDashDistance_lvl2", 20},
    {2, &Player::ChangeRunSpeed, "changeRunSpeed_lvl2", -5},
    {2, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl2", -10},
};

}  // namespace

DashUpgrade::DashUpgrade() : Upgrade(kChanges) {}

void DashUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("dashWaveCode", dashWaveCode);
}

void DashUpgrade::UpgradeLevel_3(bool activate) { Wave(activate); }

// Reuses the player's component if there is one, so turning the level off and on again does not
// stack waves; off only disables it. The settings are read into a local DashWave that serves as a
// carrier and is never attached to an object.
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
