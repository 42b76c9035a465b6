#pragma once
// The splitting little phantom: chases the player and, when it dies, splits
// into `numberOfChild` children evenly spread on a circle of `spawnRadius`
// around it (turned by a random 0..89 degrees, taken in its own frame, so
// mirrored when it faces left). The children get the same hit point
// multiplier as it had. A child that would appear outside the arena (or in
// the walls at its edge) is placed just inside it instead.
#include <string>

#include "enemies/enemy.h"

namespace rf {

class SpliterLittlePhantom : public Enemy {
  RF_COMPONENT(SpliterLittlePhantom)
 public:
  // Tuning values.
  std::string enemyChildPrefab;  // template of a child
  int numberOfChild = 2;
  float spawnRadius = 1;
  float arenaMargin = 0.5f;  // how far inside the arena's edge a child is placed at least
  SoundClip splitSound;

  // State.
  float healthMultyplier = 1;

  // Where the children go for a turn of `startAngle` degrees, from `at`.
  Vec2 ChildPosition(int i, int startAngle) const;

  void InitializeHP(float HPMultyPlier) override;
  void Tune(Tuner& t) override;

 protected:
  void OnDeath() override;
};

}  // namespace rf
