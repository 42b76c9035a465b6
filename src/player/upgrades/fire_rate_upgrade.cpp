/*
 * Levels 1 to 3 come from the table alone, while level 4 combines a table row with a power
 * component on the player, set up from the template named by heatUpPower.
 */
#include "player/upgrades/fire_rate_upgrade.h"

#include "player/heat_up_power.h"
#include "player/player.h"
#include "player/power_template.h"
#include "weapons/weapon.h"

namespace rf {
namespace {

constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeFireRate, "changeFireRate_lvl1", 15},
    {2, &Weapon::ChangeFireRate, "changeFireRate_lvl2", 25},
    {2, &Weapon::ChangeReloadTime, "changeReloadTime_lvl2", 20},
    {3, &Weapon::ChangeFireRate, "changeFireRate_lvl3", 30},
    {3, &Weapon::ChangeEffectiveRange, "changeEffectiveRange_lvl3", -20},
    {3, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl3", -20},
    {4, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl4", -30},
};

}  // namespace

FireRateUpgrade::FireRateUpgrade() : Upgrade(kChanges) {}

void FireRateUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("heatUpPower", heatUpPower);
}

// Level 4 also has a row in the table, the walk speed cut, so this override has to call
// ApplyChanges itself with the same flag.
void FireRateUpgrade::UpgradeLevel_4(bool activate) {
  HeatUp(activate);
  ApplyChanges(4, activate);
}

// Finds or adds the component, so repeated calls keep a single one, and off disables it without
// removing it. The local HeatUpPower only carries the template's values into Setup.
void FireRateUpgrade::HeatUp(bool activate) {
  Player* p = player.get();
  if (!p) return;
  auto* power = p->GetComponent<HeatUpPower>();
  if (!power) power = p->gameObject().AddComponent<HeatUpPower>();
  power->SetEnabled(activate);
  HeatUpPower settings;
  ReadTemplateComponent(heatUpPower, settings);
  power->Setup(settings);
}

}  // namespace rf
