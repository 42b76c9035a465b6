/*
 * Adds a crystal shard to the ordinary fire of Weapon at intervals. Fire counts shots and, once
 * the count is reached and a crystal is carried, takes that crystal and calls FireSharpCrystal,
 * which draws from a pool made in Awake. The carried amount is read and changed through the links
 * functions, not stored in the gun.
 */
#include "weapons/crystal_launcher.h"

#include "platform/tuning.h"
#include "weapons/projectile.h"
#include "weapons/run_links.h"

namespace rf {

void CrystalLauncher::Tune(Tuner& t) {
  Weapon::Tune(t);
  t("countFireToFireSpecical", countFireToFireSpecical, Range{1, 1000})("crystalSharpShardProjectile",
                                                                        crystalSharpShardProjectile);
  t("sharpCrystalSpeed", sharpCrystalSpeed, Range{0, 1000})("sharpCrystalRange", sharpCrystalRange, Range{0, 1000});
  t("sharpCrystalDamage", sharpCrystalDamage, Range{0, 1e6})("sharpCrystalPiercing", sharpCrystalPiercing,
                                                             Range{0, 1000});
  t("sharpCrystalKnockbackPower", sharpCrystalKnockbackPower, Range{-1e5, 1e5})("sharpCrystalBulletSize",
                                                                                sharpCrystalBulletSize, Range{0, 100});
  t("sharpFireSfx", sharpFireSfx);
}

void CrystalLauncher::Awake() {
  Weapon::Awake();
  MakeShotPool(SharpProjectilePool, crystalSharpShardProjectile, WeaponID + " shards");
}

void CrystalLauncher::OnEnable() {
  Weapon::OnEnable();
  // Enabling the gun again starts the count over, so shots from before don't bring the next shard
  // closer.
  fireCount = 0;
}

void CrystalLauncher::OnDestroy() {
  LetGoOfPool(SharpProjectilePool);
  Weapon::OnDestroy();
}

void CrystalLauncher::Fire() {
  Weapon::Fire();
  fireCount += 1;
  // With a threshold of 5 and the first crystal picked up after shot 6, shot 7 sends the shard.
  // The count then restarts from 0, so the next one is due at shot 12.
  if (fireCount < countFireToFireSpecical || links::UnsafeCrystals(scene()) <= 0) return;
  fireCount = 0;
  links::ChangeCrystalCount(scene(), -1);
  FireSharpCrystal();
}

void CrystalLauncher::FireSharpCrystal() {
  const GameObject& muzzle = firePos ? *firePos : gameObject();
  // Piercing is a sum: a gun piercing of 1 and a shard piercing of 5 give 6. The closing false and
  // 0 mean no explosion and no radius.
  FireFromPool(SharpProjectilePool, muzzle, ScaledByGun(sharpCrystalSpeed, currentProjectileSpeed, initProjectileSpeed),
               ScaledByGun(sharpCrystalRange, currentEffectiveRange, initEffectiveRange),
               ScaledByGun(sharpCrystalDamage, currentDamage, initDamage), currentPiercing + sharpCrystalPiercing,
               ScaledByGun(sharpCrystalKnockbackPower, currentKnockbackPower, initKnockbackPower),
               ScaledByGun(sharpCrystalBulletSize, currentBulletSize, initBulletSize), false, 0);
  PlaySoundClip(sharpFireSfx);
}

}  // namespace rf
