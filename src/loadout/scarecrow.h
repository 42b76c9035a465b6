#pragma once
// The scarecrow the scarecrow memoricall plants near the player. It grows
// out of the ground, sways on its pole, and every effectChargeTime seconds
// sends out a ring that leaves every enemy inside weakened (they take more
// damage for a while). When its time is up, or its memoricall is let go, it
// shrinks away.
//
// Its look: a straw-coloured body with a hat and outstretched arms on a
// pole; the weakness ring shows its reach faintly and flares violet each
// time it spreads.
#include <string>

#include "common/sound_clip.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Scarecrow : public Component {
  RF_COMPONENT(Scarecrow)
 public:
  // ---- Tuning values.
  std::string bodyObject = "Body";            // the swaying body
  std::string weaknessVfx = "Weakness Ring";  // a ring of radius 1, scaled to the effect's reach
  float scaleChangeSpeed = 2;
  Vec2 targetScale{1.08f, 0.94f};
  float initRotation = -6, targetRotation = 6;  // the sway's angles, degrees
  float effectChargeTime = 2, effectRadius = 5;
  float weaknessDamageEffectPercent = 40, weaknessEffectDuration = 6;
  SoundClip effectSound, riseSound;

  // ---- State.
  Vec2 initBodyScale{1, 1};
  bool destroy = false;  // the scale change under way ends it

  // Starts its life of `scarecrowDuration` seconds.
  void Setup(float scarecrowDuration);
  void SpreadEffect();
  void OnScarecrowEnd();
  // Grows in (false) or shrinks away and is gone (true).
  void StartScaleChange(bool ending);

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence ScaleChange();
  Sequence RingFlash();
};

}  // namespace rf
