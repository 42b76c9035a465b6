#pragma once
// The broken egg: while held, a frost bird (FrostBird) guards the player,
// hatched at the player's position + spawnPos. Letting it go sends the bird
// away (its run-out).
#include <string>

#include "common/memoricall.h"
#include "platform/handle.h"
#include "platform/vec2.h"

namespace rf {

class FrostBird;

class BrokenEggMemoricall : public Memoricall {
 public:
  std::string frostBirdPrefab = "Frost Bird";
  Vec2 spawnPos{0, 1.5f};

  // Per-run state.
  Ref<FrostBird> bird;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
};

}  // namespace rf
