/*
 * Adds an explosive shell to the ordinary fire of Weapon. Awake fills a second pool with the
 * shell's template, Fire lets the base shoot and then looks at the magazine, and
 * FireExplosiveBullet sends a shell from that pool when the magazine is empty. The shell has base
 * values of its own, combined with the gun's current and initial values at the moment of firing,
 * so upgrades reach it without being stored here.
 */
#include "weapons/assult_rifle.h"

#include "platform/tuning.h"
#include "weapons/projectile.h"

namespace rf {

void AssultRifle::Tune(Tuner& t) {
  Weapon::Tune(t);
  t("explosivebulletSpeed", explosivebulletSpeed, Range{0, 1000})("explosivebulletRange", explosivebulletRange,
                                                                  Range{0, 1000});
  t("explosivebulletDamage", explosivebulletDamage, Range{0, 1e6})("explosivebulletPiercing", explosivebulletPiercing,
                                                                   Range{0, 1000});
  t("explosivebulletKnockback", explosivebulletKnockback, Range{-1e5, 1e5})("explosivebulletSize", explosivebulletSize,
                                                                            Range{0, 100});
  t("explosiveRange", explosiveRange, Range{0, 1000})("explosiveBulletPrefab", explosiveBulletPrefab);
  t("explosiveBulletSound", explosiveBulletSound);
}

void AssultRifle::Awake() {
  Weapon::Awake();
  explosiveFirePos = gameObject().Find("ExplosiveFirePos");
  // A gun without the named child sends its shells from the ordinary muzzle.
  if (!explosiveFirePos) explosiveFirePos = firePos;
  MakeShotPool(ExplosiveProjectilePool, explosiveBulletPrefab, WeaponID + " shells");
}

void AssultRifle::OnDestroy() {
  // Teardown mirrors Awake: the shell pool made last goes first, then the base cleans up.
  LetGoOfPool(ExplosiveProjectilePool);
  Weapon::OnDestroy();
}

void AssultRifle::Fire() {
  // The base shot has to come first, because the test below reads the magazine as that shot left
  // it.
  Weapon::Fire();
  // The shot that emptied the magazine (its reload has already begun).
  if (currentBulletNumber <= 0) FireExplosiveBullet();
}

void AssultRifle::FireExplosiveBullet() {
  // The reference is tested again at each shot, and the gun's own object stands in when it is
  // empty.
  const GameObject& muzzle = explosiveFirePos ? *explosiveFirePos : gameObject();
  // Piercing is added rather than scaled: a gun piercing of 2 and a shell piercing of 3 give 5.
  // The last two arguments make the shot explosive and set its radius.
  FireFromPool(ExplosiveProjectilePool, muzzle,
               ScaledByGun(explosivebulletSpeed, currentProjectileSpeed, initProjectileSpeed),
               ScaledByGun(explosivebulletRange, currentEffectiveRange, initEffectiveRange),
               ScaledByGun(explosivebulletDamage, currentDamage, initDamage), currentPiercing + explosivebulletPiercing,
               ScaledByGun(explosivebulletKnockback, currentKnockbackPower, initKnockbackPower),
               ScaledByGun(explosivebulletSize, currentBulletSize, initBulletSize), true, explosiveRange);
  PlaySoundClip(explosiveBulletSound);
  FlashAt(muzzle);
}

}  // namespace rf
