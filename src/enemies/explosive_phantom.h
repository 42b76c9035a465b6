#pragma once
// The explosive phantom: chases the player and, when it dies, blows up. The
// blast hurts every enemy around (itself included, which by then only loses
// hit points) and the player; its damage to enemies grows with the spawn's
// hit point multiplier. The blast's reach flashes as it goes off.
#include <string>

#include "enemies/enemy.h"

namespace rf {

class ExplosivePhantom : public Enemy {
  RF_COMPONENT(ExplosivePhantom)
 public:
  // Tuning values.
  float blastRadius = 3;
  float blastEnemyDamage = 10;
  float blastEnemyKnockback = 400;
  float blastPlayerDamage = 1;
  float shakeDetail_Strength = 0.4f;
  float shakeDetail_Duration = 0.3f;
  std::string blastFlash;  // template showing the reach ("" = none)
  SoundClip blastSound;

  // State.
  float currentDamage = 10;  // blastEnemyDamage x the spawn's multiplier

  void InitializeHP(float HPMultyPlier) override;
  void Tune(Tuner& t) override;

 protected:
  void OnDeath() override;
};

}  // namespace rf
