#pragma once
// A shot that leaves a black hole where it ends, by its last hit or at the
// end of its fade. Never pooled: its release destroys it.
#include <string>

#include "weapons/projectile.h"

namespace rf {

class BlackHoleProjectile : public Projectile {
  RF_COMPONENT(BlackHoleProjectile)
 public:
  std::string blackHolePrefab;  // template of the hole
  Vec2 holeScale{1, 1};
  float holeExplodeDamage = 15, holeExplodeRadius = 4, holeExplodeKnockback = 400, holeDuration = 5;

  void BlackHoleSetup(Vec2 scale, float damage, float radius, float knockback, float duration);
  void OnHitEnemy() override;
  void OnProjectileEndRange() override;
  void ReleaseProjectile() override;
  void MakeHole();
  void Tune(Tuner& t) override;

 private:
  bool holeMade_ = false;
};

}  // namespace rf
