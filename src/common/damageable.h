#pragma once
// Everything the player's guns, explosions and companions can hurt.
//
// Callers find the IDamageable on the parent of a collider tagged
// tags::kEnemyHitbox (FindDamageable); every enemy carries such a child hitbox.
#include <cstdint>

#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class Collider;

enum class DamageType : int32_t { normal = 0, Fire = 1, explosive = 2 };

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void GetDamage(float amount, DamageType damageType = DamageType::normal) = 0;
  virtual void GetKnockBack(float force, Vec2 direction) = 0;
  virtual void GetFireDamage(float dps, float duration) = 0;
  virtual void GetFrostEffect(float slowEffectPercent, float duration) = 0;
};

// The common base: the four operations do nothing until a subclass says otherwise.
class DamageableBase : public Component, public IDamageable {
 public:
  void GetDamage(float /*amount*/, DamageType /*damageType*/ = DamageType::normal) override {}
  void GetKnockBack(float /*force*/, Vec2 /*direction*/) override {}
  void GetFireDamage(float /*dps*/, float /*duration*/) override {}
  void GetFrostEffect(float /*slowEffectPercent*/, float /*duration*/) override {}
};

// The damageable on the parent of `hitbox` (a collider tagged "Enemy Hitbox"),
// or null when the collider has another tag, no parent or no damageable there.
IDamageable* FindDamageable(Collider& hitbox);
// The damageable on `object` itself, or null.
IDamageable* DamageableOn(GameObject* object);

}  // namespace rf
