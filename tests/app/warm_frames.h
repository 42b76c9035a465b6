#pragma once
// Allocations of warm frames: a scene played in process for a while (its
// pools fill, its lists reach their size), then counted frame by frame.
#include <string>

#include "platform/engine.h"
#include "support/allocation_counter/allocation_counter.h"

namespace rf::testing_app {

struct WarmCount {
  long long allocations = 0;  // over the frames counted
  int framesCounted = 0;
  int framesWithAny = 0;
  int framesMakingObjects = 0;  // of those counted, the ones in which the scene made an object or a component
  std::string traces;           // where the first ones came from
};

// Plays `warm` frames of 1/60 s, then counts the allocations of the next
// `frames`, and notes in how many of them the active scene made an object or
// a component (a new enemy from its template, a death's effect): those are
// counted like any other frame.
inline WarmCount CountWarmFrames(Engine& engine, int warm, int frames) {
  for (int i = 0; i < warm; ++i) engine.Frame(1.0 / 60);
  WarmCount r;
  for (int i = 0; i < frames; ++i) {
    unsigned long long made = engine.activeScene().creations();
    testing_alloc::AllocationCounter::Start(r.framesWithAny < 3 ? 4 : 0);
    engine.Frame(1.0 / 60);
    long long n = testing_alloc::AllocationCounter::Stop();
    ++r.framesCounted;
    if (engine.activeScene().creations() != made) ++r.framesMakingObjects;
    if (n == 0) continue;
    r.allocations += n;
    ++r.framesWithAny;
    r.traces += testing_alloc::AllocationCounter::Traces();
  }
  return r;
}

}  // namespace rf::testing_app
