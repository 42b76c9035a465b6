#pragma once
// Frame paces for the tests of motion that must not depend on the frame
// rate: even frames at 30, 60 and 144 a second, and an uneven pace whose
// frame length changes every frame.
#include <algorithm>
#include <vector>

#include "platform/engine.h"

namespace rf::testing {

struct FramePace {
  const char* name;
  std::vector<double> frames;  // frame lengths in seconds, repeated in turn
};

inline const std::vector<FramePace>& FramePaces() {
  static const std::vector<FramePace> paces = {
      {"30 fps", {1.0 / 30}},
      {"60 fps", {1.0 / 60}},
      {"144 fps", {1.0 / 144}},
      {"uneven", {1.0 / 30, 1.0 / 144, 1.0 / 60, 0.011, 1.0 / 90, 0.027}},
  };
  return paces;
}

// Runs frames of `pace` for `seconds` of real time (the last frame is cut to
// fit); `hands()` sets each frame's input after its edges are cleared.
template <class F>
void RunAtPace(Engine& engine, const FramePace& pace, double seconds, F hands) {
  double t = 0;
  for (size_t i = 0; t + 1e-9 < seconds; ++i) {
    double dt = std::min(pace.frames[i % pace.frames.size()], seconds - t);
    engine.input().BeginFrame();
    hands();
    engine.Frame(dt);
    t += dt;
  }
}
inline void RunAtPace(Engine& engine, const FramePace& pace, double seconds) {
  RunAtPace(engine, pace, seconds, [] {});
}

}  // namespace rf::testing
