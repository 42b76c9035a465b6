#pragma once
// The seven pools of reusable objects of a gameplay scene: damage numbers,
// experience orbs, crystals, crystal flowers and three kinds of enemy
// projectile. A pooled object is never destroyed by its user: it is taken
// (Get, shown), placed and set up by the user, and hands itself back through
// its own `pool` field (Release, hidden) when its job is done.
//
// One PoolManager per gameplay scene (Instance); a second one destroys itself.
// Pools are built when the scene starts: Gets before that return null.
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"

namespace rf {

class GameManager;
class DamageCounter;
class XpItem;
class CrystalItem;
class CrystalFlower;
class NormallEnemyProjectile;
class EnemyClusterProjectile;

class PoolManager : public Component {
  RF_COMPONENT(PoolManager)
 public:
  static Ref<PoolManager> Instance;

  ObjectPool<DamageCounter> DamageCounterPool;
  ObjectPool<XpItem> XpPool;
  ObjectPool<CrystalItem> CrystalPool;
  ObjectPool<CrystalFlower> CrystalFlowerPool;
  ObjectPool<NormallEnemyProjectile> EnemyNormalProjectilePool;
  ObjectPool<NormallEnemyProjectile> EnemyTraserProjectilePool;
  ObjectPool<EnemyClusterProjectile> EnemyClusterProjectilePool;

  // Tuning values: the projectile templates.
  std::string normalEnemyProjectilePrefab, normalEnemyTraserProjectilePrefab, enemyClusterProjectilePrefab;
  // Copied from the run controller when the scene starts.
  std::string damageCounterPrefab, xpItemPrefab, crystalItemPrefab, crystalFlowerPrefab;
  Ref<GameManager> gameManager;
  bool built = false;

  // Builds the seven pools (done in Start; callable earlier by tests).
  void BuildPools();

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace rf
