#pragma once
// A rifle whose last round of every magazine goes out with an explosive shell
// beside it: straight along "ExplosiveFirePos" (a child of the gun; the
// muzzle when there is none), without spread or double damage, from a pool
// of its own.
#include <string>

#include "weapons/weapon.h"

namespace rf {

class AssultRifle : public Weapon {
  RF_COMPONENT(AssultRifle)
 public:
  // ---- Tuning values: the shell's own base values (scaled by the gun's upgrades).
  float explosivebulletSpeed = 10;
  float explosivebulletRange = 6;
  float explosivebulletDamage = 10;
  int explosivebulletPiercing = 0;
  float explosivebulletKnockback = 350;
  float explosivebulletSize = 1;
  float explosiveRange = 4;  // explosion radius
  std::string explosiveBulletPrefab;
  SoundClip explosiveBulletSound;

  // ---- Run state.
  Ref<GameObject> explosiveFirePos;
  ObjectPool<Projectile> ExplosiveProjectilePool;

  void Fire() override;
  // Sends the shell (the last round's extra shot).
  void FireExplosiveBullet();
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace rf
