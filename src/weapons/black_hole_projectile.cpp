/*
 * Turns the end of a shot into a black hole. BlackHoleSetup stores the hole's values, and either
 * the last hit or the end of the range leads to MakeHole, which instantiates the template and
 * passes the values on. Release is a separate path that destroys the shot and makes no hole
 * itself.
 */
#include "weapons/black_hole_projectile.h"

#include "platform/templates.h"
#include "platform/tuning.h"
#include "weapons/black_hole.h"

namespace rf {

void BlackHoleProjectile::Tune(Tuner& t) {
  Projectile::Tune(t);
  t("blackHolePrefab", blackHolePrefab)("holeScale", holeScale, Range{0, 100})("holeExplodeDamage", holeExplodeDamage,
                                                                               Range{0, 1e6});
  t("holeExplodeRadius", holeExplodeRadius, Range{0, 1000})("holeExplodeKnockback", holeExplodeKnockback,
                                                            Range{-1e5, 1e5});
  t("holeDuration", holeDuration, Range{0, 3600});
}

// Must run before the shot ends, since MakeHole reads these fields only once.
void BlackHoleProjectile::BlackHoleSetup(Vec2 scale, float damage, float radius, float knockback, float duration) {
  holeScale = scale;
  holeExplodeDamage = damage;
  holeExplodeRadius = radius;
  holeExplodeKnockback = knockback;
  holeDuration = duration;
}

void BlackHoleProjectile::OnHitEnemy() {
  // While piercing is 0 or more the shot flies on, and the hit leaves no hole.
  if (piercing < 0) MakeHole();
}

void BlackHoleProjectile::OnProjectileEndRange() {
  // Tested before the base call, which may itself change the released state; a shot already
  // released earlier makes no hole here.
  if (released) return;
  Projectile::OnProjectileEndRange();
  MakeHole();
}

void BlackHoleProjectile::ReleaseProjectile() {
  // Only the call that succeeds in marking the shot goes on to destroy it.
  if (!MarkReleased()) return;
  Destroy(&gameObject());
}

void BlackHoleProjectile::MakeHole() {
  // Both the last hit and the end of the range can arrive here for the same shot.
  if (holeMade_) return;  // one hole per shot
  holeMade_ = true;
  if (blackHolePrefab.empty()) return;
  const Template& tpl = Templates::Get(blackHolePrefab);
  // Turned as the hole's template is turned.
  GameObject* o = Templates::Instantiate(tpl, gameObject().position(), Templates::RootRotation(tpl), nullptr, &scene());
  // A template without a BlackHole component is still placed, just without these values.
  if (auto* hole = o->GetComponent<BlackHole>())
    hole->Setup(holeScale, holeExplodeDamage, holeExplodeRadius, holeExplodeKnockback, holeDuration);
}

}  // namespace rf
