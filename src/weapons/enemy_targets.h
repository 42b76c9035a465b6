#pragma once
// What the player's shots and black holes do to enemies besides hurting
// them (which goes through IDamageable): a black hole pulls an enemy in, and
// an anti-projectile shot destroys an enemy's shot. The enemies
// (enemies/enemy.h, enemies/enemy_projectile.h) implement these.
#include "platform/vec2.h"

namespace rf {

class GameObject;

class IPullable {
 public:
  virtual ~IPullable() = default;
  virtual void PullEnemy(float PullPower, Vec2 PullDirection) = 0;
  // The object that is pulled.
  virtual GameObject& PulledObject() = 0;
};

class IEnemyShot {
 public:
  virtual ~IEnemyShot() = default;
  // The shot ends (back to its pool, or destroyed).
  virtual void DestroyObj() = 0;
};

}  // namespace rf
