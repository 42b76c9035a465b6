#pragma once
// The pine-fruit bomb the pine fruit memoricall drops where a dash starts.
// It hops once where it was dropped, turning over, and lands; then it
// reddens and pulses while its fuse burns, and bursts: every enemy in the
// blast is knocked away and hurt by the player's level. With
// explodeEndOfFall it reddens during the hop and bursts as it lands.
//
// Its look: a scaly brown cone with a green crown; a ring around it shows
// how far the burst will reach and reddens with the fruit.
#include <string>

#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class PineFruit : public Component {
  RF_COMPONENT(PineFruit)
 public:
  // ---- Tuning values.
  float throwHeight = 2, duration = 1.2f, rotationAmount = 180, waitAfterLanding = 2;
  Color targetColor{1, 0, 0, 1};
  Name explosionPrefab;  // template of radius 1, scaled to the burst ("" = none)
  SoundClip explosionSfx, landSfx;
  float explosionRange = 3, explosionInitDamage = 15, damagePerLevelPercent = 7.5f, explosionKnockbackPower = 400;
  float shakeDetail_Strength = 0.3f, shakeDetail_Duration = 0.25f;
  bool explodeEndOfFall = false;
  float pulseScaleAmount = 0.2f, pulseSpeed = 4;
  std::string spriteRenderer = "Sprite";     // the picture that reddens
  std::string blastRadius = "Blast Radius";  // a ring of radius 1, scaled to the burst

  // ---- State.
  Vec2 startPos;
  float timer = 0;
  bool hasLanded = false;
  Color startColor{1, 1, 1, 1};
  Vec2 startScale{1, 1};

  void Explode();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void Tint(float k);
  bool exploded_ = false;
};

}  // namespace rf
