/*
 * Drives the growing volley from the base gun's events. The fire event is raised after a volley
 * has left, so added knives count from the next one: with the defaults, a base of n gives n, n+2,
 * n+4, then n+6.
 */
#include "weapons/kunay.h"

#include "platform/hash.h"
#include "platform/tuning.h"

namespace rf {

void Kunay::Tune(Tuner& t) {
  Weapon::Tune(t);
  t("kunayPerCombo", kunayPerCombo, Range{0, 10})("maxCombo", maxCombo, Range{0, 10});
}

void Kunay::Awake() {
  Weapon::Awake();
  OnFireEvent.Add(this, [this] { ComboUp(); });
  OnNotFireEvent.Add(this, [this] { ComboEnd(); });
  OnStartReloadEvent.Add(this, [this] { ComboEnd(); });
}

void Kunay::ComboUp() {
  if (combo >= maxCombo) return;
  combo += 1;
  currentNumberOfBulletPerShot += kunayPerCombo;
}

// Takes back exactly what the combo added. It runs on every frame of spread recovery, and with
// combo at 0 it subtracts nothing.
void Kunay::ComboEnd() {
  currentNumberOfBulletPerShot -= combo * kunayPerCombo;
  combo = 0;
}

void Kunay::HashState(StateHasher& h) const {
  Weapon::HashState(h);
  h.Add(combo);
}

}  // namespace rf
