#pragma once
// The pools of drops, and the damage numbers, as the parts that take from
// them see them. The run's pool manager (run/pool_manager.h) owns them and is
// found as FindObjectOfType<DropPools>(true); a pooled object hands itself
// back through its own `pool` field.
#include "platform/handle.h"
#include "platform/pool.h"

namespace rf {

class DamageCounter;
class XpItem;
class CrystalItem;
class CrystalFlower;

class DropPools {
 public:
  virtual ~DropPools() = default;
  // The one system that shows every damage number of the scene (null
  // before the scene starts, or without a damage number template).
  Ref<DamageCounter> damageNumbers;
  ObjectPool<XpItem> XpPool;
  ObjectPool<CrystalItem> CrystalPool;
  ObjectPool<CrystalFlower> CrystalFlowerPool;
  // Pools are built when the scene starts: Gets before that return null.
  bool built = false;
};

}  // namespace rf
