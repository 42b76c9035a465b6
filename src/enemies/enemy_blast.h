#pragma once
// What several enemy types share: the area blast of the exploding ones, the
// flash that shows how far a blast reaches, and the keep-distance and
// in-range rules of the ones that hold back from the player.
#include <string_view>

#include "platform/vec2.h"

namespace rf {

class IDamageable;
class Scene;

struct BlastFigures {
  float radius = 3;
  float enemyDamage = 10;   // explosive damage to each enemy reached (itself included)
  float knockback = 400;    // knock-back power on each enemy reached
  float playerDamage = 1;   // to the player, once per blast
  float shakeStrength = 0;  // camera shake
  float shakeDuration = 0;
  // Template of the flash, scaled to the radius ("" = none); a view of the
  // blasting enemy's own field, so a blast copies no text.
  std::string_view flash;
};

// Shakes the camera and hurts everything whose hitbox overlaps the circle
// of `figures.radius` around `center`: each enemy once (explosive damage, then
// knock-back away from the centre), the player once. An enemy with several
// hitboxes in the circle is still hurt once. `source`, the enemy that blows
// up at the centre, is among those hurt, although its hitbox is already on
// its way out of the scene (it died just before); being dead it only loses
// hit points there (a dead enemy is not knocked back), and an invulnerable
// one nothing. Blasts set off by a blast (a chain of deaths) are fine.
// The flash comes from the scene's copy pools and goes back when its
// EffectLifetime is over.
void AreaBlast(Scene& scene, Vec2 center, const BlastFigures& figures, IDamageable* source);

}  // namespace rf
