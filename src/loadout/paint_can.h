#pragma once
// A paint can the paint can memoricall throws out of a finished reload. It
// flies in an arc (the straight line plus 4 h e (1 - e) upward) to a random
// spot near the player, lands, and waits there to be shot: its hitbox,
// tagged "Enemy Hitbox", takes the player's shots and blasts like an
// enemy's (in flight it is switched off, and damage is ignored). Shot to
// nothing, it bursts 0.1 s later: every enemy in the blast is set on fire
// and hurt, and a blast may set off other cans. A can nobody shoots shrinks
// away once its life is over.
//
// Its look: a small can with a lid and a run of paint down its side that
// slowly stretches and shrinks; once it lands a faint ring shows how far its
// burst will reach.
#include <string>

#include "common/damageable.h"
#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class PaintCan : public DamageableBase {
  RF_COMPONENT(PaintCan)
 public:
  // ---- Tuning values.
  float maxLandRadiusX = 4, maxLandRadiusY = 2;
  float flyHight = 2, flyDuration = 1.5f;
  std::string hitBox = "Hitbox";  // child with the hit collider, off while flying
  float lifeDuration = 10;
  float initHp = 5, hpPerLevelPercent = 10;
  Color hitColor{1, 1, 1, 1};
  float damageTime = 0.1f;
  float initFireDps = 8, initExplosionDamage = 10, fireDpsPerLevelPercent = 7.5f, fireDuration = 5;
  float explosionRadius = 4, explosionKnockback = 250;
  Name explosionVfx;  // template of radius 1, scaled by the burst's ("" = none)
  SoundClip explosionSfx, landSfx, hitSfx;
  float camShake_Strength = 0.25f, camShake_Duration = 0.2f;
  std::string spriteRenderer = "Sprite";     // the tinted picture
  std::string blastRadius = "Blast Radius";  // a ring of radius 1, scaled to the burst, shown once landed
  std::string drip = "Sprite/Drip";          // the run of paint, which stretches and shrinks ("" = none)

  // ---- State.
  float currentHp = 0;
  bool isFlying = false, exploded = false;
  Vec2 startPos, targetPos;
  float flightDuration = 0, arcHeight = 0, elapsedTime = 0;

  void Launch(Vec2 start, Vec2 target, float duration, float height);
  void GetDamage(float amount, DamageType damageType = DamageType::normal) override;
  void OnLand();
  void Explode();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence LifeCounter();
  Sequence HitColorTimer();
  void ShowHitBox(bool on);
  Color spriteColor_{1, 1, 1, 1};  // the picture's own colour, shown again after a hit
};

}  // namespace rf
