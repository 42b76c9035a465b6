/*
 * Firing is left to Weapon; this class then goes over the volley's projectiles and hands each
 * black-hole shot its settings.
 */
#include "weapons/hole_luncher.h"

#include "platform/tuning.h"
#include "weapons/black_hole_projectile.h"

namespace rf {

void HoleLuncher::Tune(Tuner& t) {
  Weapon::Tune(t);
  t("holeScale", holeScale, Range{0, 100})("initHoleExplodeDamage", initHoleExplodeDamage, Range{0, 1e6});
  t("initHoleRadius", initHoleRadius, Range{0, 1000})("initHoleKnockback", initHoleKnockback, Range{-1e5, 1e5});
  t("initHoleDuration", initHoleDuration, Range{0, 3600});
}

void HoleLuncher::Fire() {
  Weapon::Fire();
  // Worked out once per volley, so its holes all share the same damage and push; radius and
  // duration are passed on unscaled. Projectiles of another type fail the cast and are skipped.
  const float damage = ScaledByGun(initHoleExplodeDamage, currentDamage, initDamage);
  const float knockback = ScaledByGun(initHoleKnockback, currentKnockbackPower, initKnockbackPower);
  for (Projectile* p : currentOneFireProjectiles)
    if (auto* shot = ComponentCast<BlackHoleProjectile>(p))
      shot->BlackHoleSetup(holeScale, damage, initHoleRadius, knockback, initHoleDuration);
}

}  // namespace rf
