#pragma once
// The shovel: while the player stands still the dash charges faster.
#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class Player;

class ShovelMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  float dashChargeSpeedPercent = 100;

  // ---- Run state.
  bool boosted = false;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // The player stopped: the bonus comes.
  void OnPlayerIdle();
  // The player moves again: the bonus goes.
  void OnPlayerMove();

 private:
  Ref<Player> player_;
  HeldChange<1> bonus_;  // dash charge speed
};

}  // namespace rf
