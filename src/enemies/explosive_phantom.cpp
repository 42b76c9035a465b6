/*
 * Makes an enemy's death an area blast: InitializeHP fixes the damage to enemies for this spawn,
 * and OnDeath runs the common death before passing that damage and the tuned values to AreaBlast.
 */
#include "enemies/explosive_phantom.h"

#include "enemies/enemy_blast.h"
#include "platform/tuning.h"

namespace rf {

void ExplosivePhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("blastRadius", blastRadius, Range{0, 100})("blastEnemyDamage", blastEnemyDamage, Range{0, 1e6})(
      "blastEnemyKnockback", blastEnemyKnockback, Range{0, 1e5})("blastPlayerDamage", blastPlayerDamage, Range{0, 1e6})(
      "shakeDetail_Strength", shakeDetail_Strength, Range{0, 10})(
      "shakeDetail_Duration", shakeDetail_Duration, Range{0, 10})("blastFlash", blastFlash)("blastSound", blastSound);
}

void ExplosivePhantom::InitializeHP(float HPMultyPlier) {
  Enemy::InitializeHP(HPMultyPlier);
  // The tuned value stays unscaled, so a repeated call does not multiply twice: 10 with a
  // multiplier of 1.5 gives 15.
  currentDamage = blastEnemyDamage * HPMultyPlier;
}

void ExplosivePhantom::OnDeath() {
  Enemy::OnDeath();
  PlaySFX(blastSound);
  AreaBlast(scene(), gameObject().position(),
            {blastRadius, currentDamage, blastEnemyKnockback, blastPlayerDamage, shakeDetail_Strength,
             shakeDetail_Duration, blastFlash},
            this);
}

}  // namespace rf
