#pragma once
// A gun's muzzle flash: shown for `destroyDelay`, then handed back to its
// gun's flash pool (or destroyed when made without one).
#include "platform/object.h"
#include "platform/pool.h"

namespace rf {

class BarrelFire : public Component {
  RF_COMPONENT(BarrelFire)
 public:
  float destroyDelay = 0.2f;
  ObjectPool<BarrelFire>* pool = nullptr;

  void Setup();
  void NoPoolingSetup();
  void ReleaseObject();
  void DestroyObj();
  void Tune(Tuner& t) override;
  void Awake() override;
};

}  // namespace rf
