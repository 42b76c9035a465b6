#pragma once
// A launcher fed by the crystals the player carries: every
// `countFireToFireSpecical`-th shot, when at least one unbanked crystal is
// carried, that crystal goes out as a sharp shard beside the shot (from a
// pool of its own). Without a crystal the count keeps rising and every
// later shot tries again. A shard turns back into a crystal pickup where it ends.
#include <string>

#include "weapons/weapon.h"

namespace rf {

class CrystalLauncher : public Weapon {
  RF_COMPONENT(CrystalLauncher)
 public:
  // ---- Tuning values.
  int countFireToFireSpecical = 5;
  std::string crystalSharpShardProjectile;  // template of the shard
  float sharpCrystalSpeed = 12;
  float sharpCrystalRange = 8;
  float sharpCrystalDamage = 10;
  int sharpCrystalPiercing = 5;
  float sharpCrystalKnockbackPower = 200;
  float sharpCrystalBulletSize = 1;
  SoundClip sharpFireSfx;

  // ---- Run state.
  int fireCount = 0;
  ObjectPool<Projectile> SharpProjectilePool;

  void Fire() override;
  void FireSharpCrystal();
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace rf
