#include "player/upgrades/fire_rate_upgrade.h"

#include "player/heat_up_power.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/power_template.h"
#include "weapons/weapon.h"

namespace rf {

void FireRateUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeFireRate_lvl1", changeFireRate_lvl1);
  t("changeFireRate_lvl2", changeFireRate_lvl2);
  t("changeReloadTime_lvl2", changeReloadTime_lvl2);
  t("changeFireRate_lvl3", changeFireRate_lvl3);
  t("changeEffectiveRange_lvl3", changeEffectiveRange_lvl3);
  t("changeWalkSpeed_lvl3", changeWalkSpeed_lvl3);
  t("changeWalkSpeed_lvl4", changeWalkSpeed_lvl4);
  t("heatUpPower", heatUpPower);
}

void FireRateUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeFireRate(s * changeFireRate_lvl1); });
}

void FireRateUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeFireRate(s * changeFireRate_lvl2); });
  ForEachWeapon([&](Weapon& w) { w.ChangeReloadTime(s * changeReloadTime_lvl2); });
}

void FireRateUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  ForEachWeapon([&](Weapon& w) { w.ChangeFireRate(s * changeFireRate_lvl3); });
  ForEachWeapon([&](Weapon& w) { w.ChangeEffectiveRange(s * changeEffectiveRange_lvl3); });
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl3);
}

void FireRateUpgrade::UpgradeLevel_4(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  HeatUp(activate);
  if (Player* p = player.get()) p->ChangeWalkSpeed(s * changeWalkSpeed_lvl4);
}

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
