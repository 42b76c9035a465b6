#pragma once
// Allocations of warm frames: a scene played in process for a while (its
// pools fill, its lists reach their size), then counted frame by frame.
#include <string>

#include "allocation_counter.h"
#include "platform/engine.h"

namespace rf::testing_app {

struct WarmCount {
  long long allocations = 0;  // over the frames counted
  int framesCounted = 0;
  int framesWithAny = 0;
  int framesMakingObjects = 0;  // left out when asked to
  std::string traces;           // where the first ones came from
};

// Plays `warm` frames of 1/60 s, then counts the allocations of the next
// `frames`. With `skipMaking`, frames in which the active scene made an
// object or a component are left out of the count (and counted apart): a
// new enemy from its template is built afresh, strings and all.
inline WarmCount CountWarmFrames(Engine& engine, int warm, int frames, bool skipMaking = false) {
  for (int i = 0; i < warm; ++i) engine.Frame(1.0 / 60);
  WarmCount r;
  for (int i = 0; i < frames; ++i) {
    unsigned long long made = engine.activeScene().creations();
    AllocationCounter::Start(r.framesWithAny < 3 ? 4 : 0);
    engine.Frame(1.0 / 60);
    long long n = AllocationCounter::Stop();
    if (skipMaking && engine.activeScene().creations() != made) {
      ++r.framesMakingObjects;
      continue;
    }
    ++r.framesCounted;
    if (n == 0) continue;
    r.allocations += n;
    ++r.framesWithAny;
    r.traces += AllocationCounter::Traces();
  }
  return r;
}

}  // namespace rf::testing_app
