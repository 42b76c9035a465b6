#pragma once
// The burning ring the broken camera lays around the player: it follows the
// player every physics step and, every delayBetweenDamage seconds, burns
// every enemy inside its radius for a damage that grows with the player's
// level (recomputed at each level-up). It lives until its memoricall lets
// it go (or its scene ends).
//
// Template layout: the root carries the HotZone and is scaled to
// (zoneRadius, zoneRadius), so a child picture of size 2 shows the radius;
// the child "Ring" (a faint ring) turns slowly and flares at each burn, and
// an optional child "Embers" (a particle emitter) puffs at each burn.
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class PlayerLevelManager;
class SpriteRenderer;
class ParticleEmitter;

class HotZone : public Component {
  RF_COMPONENT(HotZone)
 public:
  // ---- Tuning values.
  float zoneRadius = 3;
  float initZoneDamage = 3;
  float damagePerLvlPercent = 10;
  float delayBetweenDamage = 0.5f;
  SoundClip burnSound;   // a burn that reaches an enemy
  float turnSpeed = 40;  // degrees per second of the ring's idle turn

  // ---- State.
  float currentDamage = 0;
  Ref<PlayerLevelManager> levelManager;

  // Level-scaled damage from the level manager's level (the level-up listener).
  void UpdateDamage();
  // One burn: every enemy hitbox within zoneRadius takes currentDamage (the repeating call).
  void SetDamage();

  void Tune(Tuner& t) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  Ref<SpriteRenderer> ring_;
  Ref<ParticleEmitter> embers_;
  float ringAlpha_ = 0;  // the ring's own alpha, as its template gives it
  float flare_ = 0;      // 1 right after a burn, fading to 0
};

}  // namespace rf
