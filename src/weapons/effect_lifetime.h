#pragma once
// A one-shot effect (explosion, heal sparkle) that removes itself after a while.
#include "platform/object.h"

namespace rf {

class EffectLifetime : public Component {
  RF_COMPONENT(EffectLifetime)
 public:
  float lifetime = 1;
  void Tune(Tuner& t) override;
  void Start() override { Destroy(&gameObject(), lifetime); }
};

}  // namespace rf
