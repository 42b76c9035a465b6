#pragma once
// A hole that grows, pulls the enemies whose hitbox is inside it every
// physics step, shrinks and explodes.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class IPullable;

class BlackHole : public Component {
  RF_COMPONENT(BlackHole)
 public:
  float pullStrength = 5;
  float scaleUpDuration = 0.5f;
  std::string explosionVfx;
  SoundClip explosionSound;
  float explosionShake_Strength = 0, explosionShake_Duration = 0;
  Vec2 normalScale{1, 1};
  float explodeDamage = 15;
  float explodeRange = 4;
  float explodeKnockBackPower = 400;
  float holeDuration = 5;
  std::vector<Ref<IPullable>> affectedEnemies;

  void Setup(Vec2 scale, float damage, float range, float knockBack, float duration);
  void Explode();

  void Tune(Tuner& t) override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Sequence Life();
  bool exploded_ = false;
};

}  // namespace rf
