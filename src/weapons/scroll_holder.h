#pragma once
// A scroll lying in the arena (dropped by a golden enemy with the stage's
// scroll). Touched, it marks the scroll collected and hands it to the
// scene's scroll collector (IScrollCollector), then vanishes.
#include "common/scroll.h"
#include "weapons/lying_pickup.h"

namespace rf {

class ScrollHolder : public LyingPickup {
  RF_COMPONENT(ScrollHolder)
 public:
  ScrollHolder() : LyingPickup(30) {}
  Scroll scroll;

  void SetScroll(const Scroll& s) { scroll = s; }

  void Tune(Tuner& t) override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  void SetUp() override;
};

}  // namespace rf
