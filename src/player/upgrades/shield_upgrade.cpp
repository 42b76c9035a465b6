/*
 * Builds and tunes one shield object under the player. Level 1 creates it and keeps a handle in
 * shield_; levels 2 to 4 act through that handle and do nothing while it is empty, so level 1 has
 * to come first.
 */
#include "player/upgrades/shield_upgrade.h"

#include "platform/templates.h"
#include "player/player.h"
#include "player/power_template.h"
#include "player/shield_manager.h"

namespace rf {

void ShieldUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("shieldPrefab", shieldPrefab)("initialChargeDuration_lvl1", initialChargeDuration_lvl1, Range{0, 3600})(
      "changeChargeDurationSecond_lvl2", changeChargeDurationSecond_lvl2, Range{-3600, 3600});
}

void ShieldUpgrade::InIt() {
  Upgrade::InIt();
  // Only the handle is dropped here; a shield object is destroyed by switching level 1 off.
  shield_.Reset();
}

void ShieldUpgrade::UpgradeLevel_1(bool activate) {
  Player* p = player.get();
  if (!p) return;
  if (!activate) {
    if (ShieldManager* s = shield_.get()) Destroy(&s->gameObject());
    shield_.Reset();
    return;
  }
  GameObject* o = InstantiateTurnedAsTemplate(shieldPrefab, p->gameObject().position(), &p->gameObject());
  ShieldManager* s = o->GetComponent<ShieldManager>();
  // The manager is added when the template does not bring one, so Setup has a target either way.
  if (!s) s = o->AddComponent<ShieldManager>();
  s->Setup(initialChargeDuration_lvl1);
  shield_ = s;
}

// On passes -10 by default and off passes +10, the same amount with the opposite sign.
void ShieldUpgrade::UpgradeLevel_2(bool activate) {
  if (ShieldManager* s = shield_.get()) s->ChargeUpgrade((activate ? 1.0f : -1.0f) * changeChargeDurationSecond_lvl2);
}

void ShieldUpgrade::UpgradeLevel_3(bool activate) {
  if (ShieldManager* s = shield_.get()) s->shieldBlast = activate;
}

// Switching on goes through the manager's own method, but off must clear the flag and also end the
// buff effect.
void ShieldUpgrade::UpgradeLevel_4(bool activate) {
  ShieldManager* s = shield_.get();
  if (!s) return;
  if (activate) {
    s->ShieldBuffUpgrade();
  } else {
    s->shieldBuff = false;
    s->SetBuffEffect(false);
  }
}

}  // namespace rf
