#pragma once
// A seed shell lobbed by an attacker rose. It flies in an arc (the straight
// line plus 4 h c (1 - c) upward) to where it was aimed, while a mark on the
// ground shows where it will land and how far its burst will reach; there it
// bursts: every enemy in the blast is knocked away and hurt by the player's
// level. A shell that somehow never lands bursts 5 s after its launch. The
// shell, its mark and its flash come from the scene's copy pools and go
// back when done.
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/name.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class AttackerRoseProjectile : public Component {
  RF_COMPONENT(AttackerRoseProjectile)
 public:
  // ---- Tuning values.
  float initBlastDamage = 3, projectileBlastRadius = 2.5f, damagePerLevelPercent = 7.5f;
  float explosionKnockbackPower = 200;
  Name explosionVfx;      // template of radius 1, scaled to the burst ("" = none)
  Name targetMarkPrefab;  // the landing mark, of radius 1, scaled to the burst ("" = none)
  SoundClip explosionSfx;
  float explosionShake_Strength = 0.12f, explosionShake_Duration = 0.12f;
  float flightDuration = 1.5f, arcHeight = 5;
  float spinSpeed = 540;                  // degrees per second of the picture in flight
  std::string spriteRenderer = "Sprite";  // the spinning picture

  // ---- State.
  Vec2 startPos, targetPos;
  float elapsedTime = 0;
  bool isFlying = false;

  void Launch(Vec2 start, Vec2 target, float duration, float height);
  void OnHit();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void RemoveMark();
  Ref<GameObject> mark_;
  Ref<GameObject> markFill_;  // the mark's "Fill" child, which grows as the landing nears
};

}  // namespace rf
