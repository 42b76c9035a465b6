#pragma once
// Enemy shots: the base flight, set-up, contact damage and end of life, and
// the pooled kinds. The plain shot flies straight and goes back to its pool
// when its life is over; the tracer (from the tracer pool) turns after the
// player and also ends at a wave end; the cluster shot bursts into a ring of
// plain shots. The mortar shell (fire_mortar_projectile.h) builds on the base.
//
// A shot ends once: at the end of its lifetime, shot down by the player
// (DestroyObj), at a wave end (tracers) or by hitting the player (destroyed
// for good, no burst, no expiry effect). Whatever comes after the first end
// in the same step finds it over and does nothing.
#include <string>

#include "common/sound_clip.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"
#include "platform/sequence.h"
#include "platform/vec2.h"
#include "weapons/enemy_targets.h"

namespace rf {

class IEnemyRun;
class EnemyProjectilePools;
class Collider;
class SpriteRenderer;

class EnemyProjectile : public Component, public IEnemyShot {
 public:
  // Tuning values.
  float projetileSpeed = 5;
  float projetileRotateSpeed = 120;
  float destroyDelay = 5;
  float ProjectileDamage = 0.5f;

  // State.
  Ref<GameObject> player;
  Ref<GameObject> child;  // the first sprite under the projectile; it spins
  Vec2 direction{0, 1};
  Ref<IEnemyRun> gameManager;

  // Finds the player, the sprite child and the run controller.
  void Init();
  // Spins the sprite child.
  virtual void Rotating();
  // Lifetime, damage, speed (times the run's overall projectile speed) and
  // direction; turns the shot along the direction and starts its lifetime.
  virtual void Setup(float speed, float damage, float lifeTime, Vec2 direction);
  // End of life (lifetime over, or shot down).
  void DestroyObj() override;

  // Whether this shot's life is already over (ended, returned or being destroyed).
  bool Ended() const;

  void Tune(Tuner& t) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void HashState(StateHasher& h) const override;

 protected:
  // Moves along the projectile's own up axis.
  void FlyStraight();
  // After hitting the player: destroyed for good (never back to a pool).
  virtual void OnHitPlayer();
  bool ended_ = false;  // set by the first end of this life, cleared by Setup
};

class NormallEnemyProjectile : public EnemyProjectile {
  RF_COMPONENT(NormallEnemyProjectile)
 public:
  ObjectPool<NormallEnemyProjectile>* pool = nullptr;
  std::string destroyVfx;  // template ("" = none)

  void Awake() override;
  void DestroyObj() override;
  void Tune(Tuner& t) override;
};

// A homing shot from the tracer pool: flies straight at the player's
// position of each frame, and every tracer in flight expires at a wave end.
class TracerEnemyProjectile : public NormallEnemyProjectile {
  RF_COMPONENT(TracerEnemyProjectile)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ListenerId waveEnd_;
  Ref<IEnemyRun> subscribedTo_;
};

class EnemyClusterProjectile : public EnemyProjectile {
  RF_COMPONENT(EnemyClusterProjectile)
 public:
  ObjectPool<EnemyClusterProjectile>* pool = nullptr;
  Ref<SpriteRenderer> spriteRenderer;
  Color targetColor{1, 0.3f, 0.2f, 1};
  float degreeBetweenProjectiles = 8;
  float ProjSpeed = 5;
  float ProjLifeTime = 5;
  float ProjDamage = 0.5f;
  bool randomStartDirection = false;
  std::string explodeVfx;  // template ("" = none)
  SoundClip explodeSfx;
  Ref<EnemyProjectilePools> poolManager;
  bool dontUsePoolingSystem = false;

  void SetPoolingSystemDontUse(bool dontUse) { dontUsePoolingSystem = dontUse; }
  void Setup(float speed, float damage, float lifeTime, Vec2 direction) override;
  void OnEnable() override;
  void DestroyObj() override;
  void Tune(Tuner& t) override;

  // The shots of one burst: shots that the ring holds, never more than 360.
  int BurstCount() const;

 protected:
  void OnHitPlayer() override;

 private:
  void Burst();
  Sequence Tint(float lifeTime);
};

// The ring of plain shots of a burst (the cluster shot's, an armoured
// phantom's death): the integer part of 360 / degreeBetween shots from the
// plain shot pool at `at`, the first at `startDeg`, each set up with the
// given speed, damage and lifetime. A step that is not above 0 makes no
// ring; at most 360 shots. Returns how many were fired.
int RadialBurst(EnemyProjectilePools& pools, Vec2 at, float rotation, float startDeg, float degreeBetween, float speed,
                float damage, float lifeTime);
int RadialBurstCount(float degreeBetween);

}  // namespace rf
