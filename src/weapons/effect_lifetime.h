#pragma once
// A one-shot effect (explosion, heal sparkle) that removes itself after a
// while: a copy from the scene's copy pools (platform/copy_pools.h) goes back
// to its pool, timed afresh each time it is taken; any other is destroyed.
#include "platform/copy_pools.h"
#include "platform/object.h"

namespace rf {

class EffectLifetime : public Component {
  RF_COMPONENT(EffectLifetime)
 public:
  float lifetime = 1;
  void Tune(Tuner& t) override;
  void Start() override { Recycle(&gameObject(), lifetime); }
  void OnEnable() override {
    if (started() && GetComponent<PooledCopy>()) Recycle(&gameObject(), lifetime);
  }
};

}  // namespace rf
