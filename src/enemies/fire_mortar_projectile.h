#pragma once
// The fire mortar phantom's shell. Taken from the scene's copy pools where
// the phantom fires (never set up: its speed is its own, not scaled by
// the run's projectile speed factor), it aims at the player's position of
// that moment and flies an arc to it that always bulges upward, curveHeight
// high at the middle. While it flies, a target mark (its own template, with
// an active DangerZone) shows where it will land. At the target it explodes:
// camera shake, explosion effect and sound, and a fire field left burning.
// Hitting the player on the way hurts and ends it without fire; shot down
// by the player it ends without exploding. Whichever way it ends, it goes
// back to its pool, and so do its mark, explosion and fire field when done.
#include <string>

#include "common/sound_clip.h"
#include "enemies/enemy_projectile.h"

namespace rf {

class FireMortarEnemyProjectile : public EnemyProjectile {
  RF_COMPONENT(FireMortarEnemyProjectile)
 public:
  // Tuning values.
  float curveHeight = 2;
  std::string explosionVfx;      // template ("" = none)
  std::string fireAreaPrefab;    // fire field template ("" = none)
  std::string targetMarkPrefab;  // template shown at the target while the shell flies ("" = none)
  SoundClip explosionSound;
  float explosionShake_Strength = 0.2f;
  float explosionShake_Duration = 0.2f;

  // State.
  Vec2 firePos, target;
  Vec2 directionChild;  // unit vector from firePos to target (zero when they coincide)
  Vec2 normal;          // unit vector across the flight line, upward
  float totalDistance = 0, elapsedDistance = 0;
  Ref<GameObject> targetMark;

  void Tune(Tuner& t) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // Shot down: gone without exploding.
  void DestroyObj() override;

  // Where the arc puts the shell at the fraction `t` of its flight (0..1).
  Vec2 ArcPoint(float t) const;

 protected:
  void OnHitPlayer() override;

 private:
  void Explode();
  void RemoveMark();
  Ref<GameObject> markFill_;  // the mark's "Fill" child, which grows as the landing nears
};

}  // namespace rf
