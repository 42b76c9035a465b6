#pragma once
// Enemy shots. This is the part the object pools need: the base flight,
// set-up, contact damage and the end of life of the plain shot and of the
// cluster shot (which bursts into a ring of plain shots). The shooting
// enemies and the tracer, mortar, fire-field and mine behaviours build on it.
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"
#include "platform/vec2.h"
#include "weapons/enemy_targets.h"

namespace rf {

class IRunController;
class EnemyProjectilePools;
class Collider;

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
  Ref<IRunController> gameManager;

  void Init();
  virtual void Rotating();
  virtual void Setup(float speed, float damage, float lifeTime, Vec2 direction);
  void DestroyObj() override;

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

class EnemyClusterProjectile : public EnemyProjectile {
  RF_COMPONENT(EnemyClusterProjectile)
 public:
  ObjectPool<EnemyClusterProjectile>* pool = nullptr;
  Color targetColor{1, 0.3f, 0.2f, 1};
  float degreeBetweenProjectiles = 8;
  float ProjSpeed = 5;
  float ProjLifeTime = 5;
  float ProjDamage = 0.5f;
  bool randomStartDirection = false;
  std::string explodeVfx;  // template ("" = none)
  Ref<EnemyProjectilePools> poolManager;
  bool dontUsePoolingSystem = false;

  void SetPoolingSystemDontUse(bool dontUse) { dontUsePoolingSystem = dontUse; }
  void OnEnable() override;
  void DestroyObj() override;
  void Tune(Tuner& t) override;
};

}  // namespace rf
