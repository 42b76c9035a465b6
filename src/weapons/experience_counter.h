#pragma once
// The experience collected in this scene's run, orb by orb (before any
// level-up multiplier). Counts whether or not a level manager is there to
// turn it into levels.
#include "platform/hash.h"
#include "platform/scene.h"

namespace rf {

class ExperienceCounter : public SceneSystem {
 public:
  explicit ExperienceCounter(Scene&) {}
  float total = 0;
  int orbs = 0;
  void Add(float xp) {
    total += xp;
    ++orbs;
  }
  void HashState(StateHasher& h) const override {
    h.Add(total);
    h.Add(orbs);
  }
};

}  // namespace rf
