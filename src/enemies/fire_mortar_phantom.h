#pragma once
// A phantom that shells the player from afar. It keeps attackRadius away
// from the player and, charged, fires a mortar shell (fire_mortar_projectile.h)
// when the player is in range but farther than minAttackRadius: never at a
// player who stands closer, charged or not. The shell's target mark warns
// where it lands. After a shot it charges for chargeTime seconds.
#include <string>

#include "common/sound_clip.h"
#include "enemies/enemy.h"

namespace rf {

class FireMortarPhantom : public Enemy {
  RF_COMPONENT(FireMortarPhantom)
 public:
  // Tuning values.
  float attackRadius = 6;
  float minAttackRadius = 3;
  float chargeTime = 4;
  std::string projectileBallPrefab;  // mortar shell template
  std::string gunFirePrefab;         // muzzle effect template ("" = none)
  std::string firePos;               // child the shell leaves from ("" = the phantom itself)
  SoundClip fireSfx;

  // State.
  bool projectileCharged = true;
  Vec2 moveTargetPos;

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void Update() override;

  // Whether a charged phantom would fire at a player `distance` away.
  bool InFiringRing(float distance) const;

 private:
  void Fire();
  Vec2 FirePoint() const;
  Ref<GameObject> firePoint_;
  float flashRotation_ = 0;
  bool flashRotationKnown_ = false;
};

}  // namespace rf
