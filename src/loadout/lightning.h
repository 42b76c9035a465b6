#pragma once
// A lightning strike (the broken mirror's and the mushroom's): set up at a
// spot, its ring flashes for an instant, then the bolt falls: every enemy
// within explodeRadius is pulled in towards the centre and takes an
// explosive damage that grows with the player's level; the camera shakes.
// disableDelay seconds after set-up the strike is over: a copy from a
// scene's copy pool goes back to it, any other is destroyed.
//
// Template layout: the root carries the Lightning; `ringVfx` names the child
// ring (size 2, scaled to explodeRadius, so it shows the reach); optional
// children "Bolt" (the falling bolt, shown from the strike on) and "Sparks"
// (a particle emitter, burst at the strike).
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class SpriteRenderer;
class ParticleEmitter;

class Lightning : public Component {
  RF_COMPONENT(Lightning)
 public:
  // ---- Tuning values.
  std::string ringVfx = "Ring";  // child
  float disableDelay = 1;
  float baseDamage = 5;
  float damagePerLevlPercent = 10;
  float explodeRadius = 2;
  float knockBackPower = 100;
  SoundClip lightningSound;
  float explosionShake_Strength = 0.2f;
  float explosionShake_Duration = 0.15f;

  // ---- State.
  float currentDamage = 0;
  bool exploded = false;

  // Whether it came from a scene's copy pool (and goes back to it).
  bool pooled() const;

  // Starts the strike where it stands: the damage at the player's level now,
  // the strike 0.05 s later, the end after disableDelay.
  void Setup();
  void SetCurrentDamage();
  void Explode();
  void Release();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Ref<SpriteRenderer> ring_, bolt_;
  Ref<ParticleEmitter> sparks_;
  float age_ = 0;  // seconds since set-up (only the look reads it)
};

}  // namespace rf
