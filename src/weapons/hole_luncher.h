#pragma once
// A launcher of black-hole shots: every shot of a volley that is a
// BlackHoleProjectile gets the hole this gun makes (its size, its
// explosion's damage and push scaled by the gun's upgrades, its radius and
// how long it pulls).
#include "weapons/weapon.h"

namespace rf {

class HoleLuncher : public Weapon {
  RF_COMPONENT(HoleLuncher)
 public:
  // ---- Tuning values.
  Vec2 holeScale{1, 1};
  float initHoleExplodeDamage = 20;
  float initHoleRadius = 10;
  float initHoleKnockback = 10;
  float initHoleDuration = 10;

  void Fire() override;
  void Tune(Tuner& t) override;
};

}  // namespace rf
