/*
 * Builds up a damage bonus while guns fire and takes it off when firing stops. OnStart subscribes
 * to the carried guns, whose shots share one counter, so a shot from one raises them all. combo_
 * runs parallel to weapons and records what OnStopFireing needs to separate the bonus from other
 * damage changes.
 */
#include "player/heat_up_power.h"

#include "platform/hash.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {

void HeatUpPower::Tune(Tuner& t) {
  t("increaseDamagePerComboPercent", increaseDamagePerComboPercent, Range{-100, 1000})("maxCombo", maxCombo,
                                                                                       Range{0, 1000});
}

void HeatUpPower::Setup(const HeatUpPower& power) {
  increaseDamagePerComboPercent = power.increaseDamagePerComboPercent;
  OnStart();
}

void HeatUpPower::OnStart() {
  // A second start takes the listeners of the first one off.
  for (auto& w : weapons)
    if (Weapon* gun = w.get()) {
      gun->OnFireEvent.RemoveAll(this);
      gun->OnNotFireEvent.RemoveAll(this);
    }
  player = GetComponent<Player>();
  weapons.clear();
  if (Player* p = player.get())
    for (Weapon* gun : p->GetAllWeapons()) {
      weapons.emplace_back(gun);
      gun->OnFireEvent.Add(this, [this] { OnFireBullet(); });
      gun->OnNotFireEvent.Add(this, [this] { OnStopFireing(); });
    }
  combo_.assign(weapons.size(), Combo{});
  currentComboBullet = 0;
}

void HeatUpPower::OnFireBullet() {
  if (currentComboBullet >= maxCombo) return;
  currentComboBullet += 1;
  for (size_t i = 0; i < weapons.size(); ++i) {
    Weapon* gun = weapons[i].get();
    if (!gun) continue;
    Combo& c = combo_[i];
    if (currentComboBullet == 1) {
      c = Combo{};
      c.before = gun->currentDamage;
    } else {
      // Whatever moved the damage since the last step came from elsewhere and is kept apart from
      // the bonus.
      c.others += gun->currentDamage - c.after;
    }
    gun->ChangeDamage(increaseDamagePerComboPercent);
    c.after = gun->currentDamage;
  }
}

void HeatUpPower::OnStopFireing() {
  // A repeated stop must do nothing, as the records below are already used up.
  if (currentComboBullet <= 0) return;
  for (size_t i = 0; i < weapons.size(); ++i) {
    Weapon* gun = weapons[i].get();
    if (!gun) continue;
    Combo& c = combo_[i];
    // With a start of 10 and two steps of 0.5, after is 11; if something else adds 2, the gun
    // stands at 13, others becomes 2 and the damage returns to 12.
    c.others += gun->currentDamage - c.after;
    // Back to the damage before the first step, plus whatever other changes
    // (an overload, the shield's buff) did in between.
    gun->currentDamage = c.before + c.others;
  }
  currentComboBullet = 0;
}

void HeatUpPower::HashState(StateHasher& h) const { h.Add(currentComboBullet); }

}  // namespace rf
