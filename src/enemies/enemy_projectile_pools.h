#pragma once
// The pools of enemy shots, as the enemies that fire them see them. The
// run's pool manager (run/pool_manager.h) owns them and is found as
// FindObjectOfType<EnemyProjectilePools>(true).
#include "platform/pool.h"

namespace rf {

class NormallEnemyProjectile;
class EnemyClusterProjectile;

class EnemyProjectilePools {
 public:
  virtual ~EnemyProjectilePools() = default;
  ObjectPool<NormallEnemyProjectile> EnemyNormalProjectilePool;
  ObjectPool<NormallEnemyProjectile> EnemyTraserProjectilePool;
  ObjectPool<EnemyClusterProjectile> EnemyClusterProjectilePool;
};

}  // namespace rf
