#pragma once
// The shadow boss's shot: flies straight along its direction without
// spinning, its picture turned to the flight. When its life runs out an
// explosive shot bursts: a camera shake, a blast effect the size of its
// radius, a sound, and the player takes the shot's damage when inside the
// radius (other enemies never do). A plain shot just goes. Contact with the
// player before that hurts the player and ends the shot without a burst.
// Shots are pooled copies (platform/copy_pools.h): ending one recycles it.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "enemies/enemy_projectile.h"
#include "platform/name.h"

namespace rf {

class ShadowBossProjectile : public EnemyProjectile {
  RF_COMPONENT(ShadowBossProjectile)
 public:
  // ---- Tuning values.
  std::string spriteObj = "Sprite";  // child: the picture, turned to the flight
  std::string blastZone;             // child with a DangerZone shown while an explosive shot flies ("" = none)
  float explosionShake_Strength = 0.2f;
  float explosionShake_Duration = 0.2f;
  Name explosionVfx;  // template ("" = none)
  SoundClip explosionSfx;
  bool explosive = false;
  float explodeRadius = 1;

  // The base set-up (speed times the run's projectile speed factor,
  // lifetime, orientation), then whether and how wide it bursts.
  void Setup(float speed, float damage, float lifeTime, Vec2 direction, bool explosive, float explodeRadius);
  void Setup(float speed, float damage, float lifeTime, Vec2 direction) override;
  // It does not spin.
  void Rotating() override {}
  void DestroyObj() override;

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void OnEnable() override;

 protected:
  void OnHitPlayer() override;

 private:
  void Explode();
  void ShowBlastZone(bool on);
  std::vector<Collider*> inside_;  // scratch for the burst's overlap, kept between bursts
};

}  // namespace rf
