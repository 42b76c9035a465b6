#pragma once
// The six pools of reusable objects of a gameplay scene: experience orbs,
// crystals, crystal flowers and three kinds of enemy projectile; and the
// scene's damage numbers (one object, made from their template). A pooled
// object is never destroyed by its user: it is taken (Get, shown), placed
// and set up by the user, and hands itself back through its own `pool`
// field (Release, hidden) when its job is done.
//
// One PoolManager per gameplay scene (Instance); a second one destroys itself.
// Pools are built when the scene starts: Gets before that return null. The
// enemy shot pools start with enough idle shots for a crowded stage.
#include <string>

#include "enemies/enemy_projectile_pools.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"
#include "weapons/drop_pools.h"

namespace rf {

class GameManager;

// The pools themselves are the bases: DropPools (experience, crystals,
// flowers, and the damage numbers) and EnemyProjectilePools (three kinds of
// enemy shot).
class PoolManager : public Component, public DropPools, public EnemyProjectilePools {
  RF_COMPONENT(PoolManager)
 public:
  static Ref<PoolManager> Instance;

  // Tuning values: the projectile templates.
  std::string normalEnemyProjectilePrefab, normalEnemyTraserProjectilePrefab, enemyClusterProjectilePrefab;
  // Copied from the run controller when the scene starts.
  std::string damageCounterPrefab, xpItemPrefab, crystalItemPrefab, crystalFlowerPrefab;
  Ref<GameManager> gameManager;

  // Builds the pools and the damage numbers (done in Start; callable earlier by tests).
  void BuildPools();

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace rf
