#pragma once
// The armored phantom: chases the player and, when it dies, shakes the
// camera and bursts into a ring of plain enemy shots taken from the pool.
#include "enemies/enemy.h"
#include "platform/handle.h"

namespace rf {

class EnemyProjectilePools;

class ArmoredPhantom : public Enemy {
  RF_COMPONENT(ArmoredPhantom)
 public:
  // Tuning values.
  float degreeBetweenProjectiles = 8;  // 360 / this (whole part) shots
  float ProjSpeed = 5;
  float ProjLifeTime = 5;
  float ProjDamage = 0.5f;
  bool randomStartDirection = false;
  float explosionShake_Strength = 0.3f;
  float explosionShake_Duration = 0.3f;

  // The ring: 360 / degreeBetweenProjectiles shots, evenly turned from a start
  // angle (random in [0, degreeBetweenProjectiles] when asked). How many left the pool.
  int RadialBurst();

  void Tune(Tuner& t) override;

 protected:
  void OnDeath() override;
};

}  // namespace rf
