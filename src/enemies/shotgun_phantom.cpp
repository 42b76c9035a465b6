/*
 * Replaces the attacker phantom's single charged shot with a fan of straight shots.
 */
#include "enemies/shotgun_phantom.h"

#include "platform/tuning.h"

namespace rf {

void ShotgunPhantom::Tune(Tuner& t) {
  AttackerPhantom::Tune(t);
  t("countOfProjectile", countOfProjectile, Range{1, 64})("angleBetweenShots", angleBetweenShots, Range{0, 360});
}

void ShotgunPhantom::FireProjectile() {
  Vec2 self = gameObject().position();
  GameObject* p = player.get();
  float aim = p ? (p->position() - self).AngleDeg() : 0;
  // Half the fan's width back from the aim: three shots 20 degrees apart, aimed at 90, start at
  // 70. An even count leaves no shot on the aim line itself.
  float first = aim - angleBetweenShots * static_cast<float>(countOfProjectile - 1) / 2;
  bool fired = false;
  for (int i = 0; i < countOfProjectile; ++i)
    if (Shoot(false, Vec2::FromAngleDeg(first + static_cast<float>(i) * angleBetweenShots))) fired = true;
  // One sound serves the whole fan, and the charge restarts even when no shot went off.
  if (fired) PlaySFX(fireSfx);
  RestartCharge();
}

}  // namespace rf
