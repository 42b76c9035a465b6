// The clock: fixed steps follow the scaled time and stop at a time scale of
// zero, per-frame callbacks go on with a zero delta, and a stalled frame is
// clamped instead of catching up in a burst.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace rf {
namespace {

class Counter : public Component {
  RF_COMPONENT(Counter)
 public:
  int fixed = 0, updates = 0;
  float lastDelta = -1;
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    lastDelta = Time::deltaTime();
  }
};

TEST(Time, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
  Engine e;
  auto* c = e.activeScene().CreateObject("c")->AddComponent<Counter>();
  e.RunFrames(60);  // one second at 60 frames a second: 50 steps of 0.02 s
  EXPECT_EQ(c->fixed, 50);
  Time::SetTimeScale(0);
  e.RunFrames(60);
  EXPECT_EQ(c->fixed, 50) << "no fixed steps while paused";
  EXPECT_EQ(c->updates, 120) << "per-frame callbacks still run";
  EXPECT_EQ(c->lastDelta, 0.0f);
  Time::SetTimeScale(1);
  e.Frame(5.0);  // a stall of five seconds
  EXPECT_LE(c->fixed, 55) << "no catch-up burst: the frame was clamped to 0.1 s";
  EXPECT_NEAR(e.clock().unscaledDeltaTime, 0.1f, 1e-6);
}

}  // namespace
}  // namespace rf
