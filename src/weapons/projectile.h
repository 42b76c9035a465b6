#pragma once
// The shot of the player's guns and drones. Flies straight ahead along its
// own x axis, fades out after its effective range, damages and knocks back
// the enemies it touches, passes through `piercing` of them, can set them
// burning and can explode in a radius. With antiEnemyProjectile it shoots
// down enemy shots instead of hitting enemies.
//
// Object layout: a trigger collider on the root; a SpriteRenderer and a
// TrailRenderer among the children (or on the root).
#include <string>

#include "common/damageable.h"
#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"

namespace rf {

class SpriteRenderer;
class TrailRenderer;

class Projectile : public Component {
  RF_COMPONENT(Projectile)
 public:
  // ---- Tuning values.
  float bulletFadeTime = 0.5f;
  float fireDps = 3;
  float fireDpsPerLvlPercent = 5;
  float fireDuration = 5;
  std::string explosionVfx;  // template ("" = none)
  SoundClip explosionSound;
  float explosionShake_Strength = 0, explosionShake_Duration = 0;

  // ---- Per-shot values (ProjectileSetup).
  float bulletSpeed = 5;
  float bulletEffectiveRange = 3;
  float damageAmount = 0;
  int piercing = 0;
  float knockBackPower = 2;
  bool incendiary = false;
  bool explosive = false;
  float explosionRadius = 2;
  bool antiEnemyProjectile = false;
  bool noPooling = false;

  // ---- State (the first fields are what each frame's flight reads).
  Vec2 startPos;
  float distance = 0;
  bool fading = false;
  // Set when the shot has ended (released, exploded); it then ignores every
  // further contact until it is set up again.
  bool released = false;
  float initStartWidth = 0, initEndWidth = 0;
  ObjectPool<Projectile>* pool = nullptr;
  Ref<SpriteRenderer> sprite;
  Ref<TrailRenderer> trail;

  // ---- Overridable, in slot order.
  virtual void ProjectileSetup(float speed, float range, float dmg, int piercingCount, float knockPower,
                               float bulletSize, bool isIncendiary, bool isExplosive, float radius, bool antiProjectile,
                               bool withoutPool);
  virtual void OnHitEnemy() {}
  virtual void OnProjectileEndRange();
  virtual void ReleaseProjectile();

  // Hit: knock-back along the flight, damage, then burning if incendiary.
  void SetEnemyDamage(IDamageable& target, DamageType damageType);
  void OnExplosion();
  // Burning damage per second at the player's current level.
  float FireDpsAtLevel(int playerLevel) const;

  // ---- Lifecycle.
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void HashState(StateHasher& h) const override;

 protected:
  // Marks the shot ended; false when it already was.
  bool MarkReleased();
  void SetAlpha(float alpha);
  Sequence Fade();

 private:
  void TakeLayerFor(bool antiProjectile);
  Ref<Collider> collider_;
  int shotLayer_ = 0;  // the template's layer
};

}  // namespace rf
