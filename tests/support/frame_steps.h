#pragma once
// Playing a test's engine forward: frames of 1/60 s, or until something holds.
#include "platform/engine.h"

namespace rf::testing_support {

inline void Step(Engine& engine, int frames = 1) {
  for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
}

// Steps until `done` holds, at most `maxFrames`; false when it never did.
template <class F>
bool StepUntil(Engine& engine, F done, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(engine);
  }
  return done();
}

}  // namespace rf::testing_support
