/*
 * Turns an enemy's death into a camera shake and a ring of pooled shots, and leaves chasing,
 * damage and drops to the base class.
 */
#include "enemies/armored_phantom.h"

#include "enemies/enemy_projectile.h"
#include "enemies/enemy_projectile_pools.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void ArmoredPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  // At least one degree apart: the count is 360 divided by it.
  t("degreeBetweenProjectiles", degreeBetweenProjectiles, Range{1, 360})("ProjSpeed", ProjSpeed, Range{0, 100})(
      "ProjLifeTime", ProjLifeTime, Range{0, 60})("ProjDamage", ProjDamage, Range{0, 1e6})(
      "randomStartDirection", randomStartDirection)("explosionShake_Strength", explosionShake_Strength, Range{0, 10})(
      "explosionShake_Duration", explosionShake_Duration, Range{0, 10});
}

void ArmoredPhantom::OnDeath() {
  // The base death already asks for this object's destruction, yet the burst below still reads its
  // position and rotation.
  Enemy::OnDeath();
  links::CameraShake(scene(), explosionShake_Strength, explosionShake_Duration);
  RadialBurst();
}

int ArmoredPhantom::RadialBurst() {
  auto* pools = scene().FindObjectOfType<EnemyProjectilePools>(true);
  if (!pools) return 0;
  // A start within one gap is enough: at 8 degrees the ring has 45 shots, and turning it by 8 puts
  // them on the same angles as 0.
  float start = randomStartDirection ? Random::Range(0.0f, degreeBetweenProjectiles) : 0.0f;
  return rf::RadialBurst(*pools, gameObject().position(), gameObject().rotation(), start, degreeBetweenProjectiles,
                         ProjSpeed, ProjDamage, ProjLifeTime);
}

}  // namespace rf
