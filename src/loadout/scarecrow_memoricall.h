#pragma once
// A memoricall that keeps a scarecrow (Scarecrow) standing near the player:
// the first half a second after it is taken, then a fresh one every
// spawnDelay + 0.5 s, each living spawnDelay seconds. Let go, its scarecrow
// shrinks away and no other comes.
#include <string>

#include "common/memoricall.h"
#include "platform/handle.h"
#include "platform/vec2.h"

namespace rf {

class Player;
class Scarecrow;

class ScarecrowMemoricall : public Memoricall {
 public:
  std::string scarecrowPrefab = "Scarecrow";
  float spawnDelay = 15;
  float spawnRadius = 2;

  ScarecrowMemoricall();
  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  void SpawnScarecrow();
  // The scarecrow standing now (null when none).
  Scarecrow* currentScarecrow() const { return current_.get(); }

 private:
  // A whole-number angle on the circle of spawnRadius in the player's own frame.
  Vec2 SpawnPosition();
  Ref<Player> player_;
  Ref<Scarecrow> current_;
};

}  // namespace rf
