#pragma once
// The broken mirror: each time the player loses health, a chain of up to
// countOfExplosion lightning strikes (Lightning) falls on random enemies
// within searchRadius of the player, nextAttackDelay seconds apart. A chain
// that finds no enemy ends there. Letting it go stops listening; a chain
// already falling finishes.
#include <string>
#include <vector>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Collider;
class Player;

class BrokenMirrorMemoricall : public Memoricall {
 public:
  std::string lightningPrefab = "Lightning";
  int countOfExplosion = 3;
  float searchRadius = 6;
  float nextAttackDelay = 0.4f;

  // Per-run state.
  Ref<Player> player;
  int remainingExplosions = 0;

  // The player's health went down: a new chain, its first strike at once.
  void OnPlayerHpDecrease();
  // One strike of the chain (also the target of its delayed call).
  void SpawnLightning();

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;

 private:
  std::vector<Collider*> found_;
};

}  // namespace rf
