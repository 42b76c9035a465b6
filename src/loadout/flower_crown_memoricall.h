#pragma once
// The flower crown: while it is held enemies drop items more often, but the
// items lying in the arena fade sooner.
#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class Player;

class FlowerCrownMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  float itemsDropRateChangePercent = 25;
  float itemsDurabilityChangePercent = -20;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  bool applied() const { return change_.held(); }

 private:
  Ref<Player> player_;
  HeldChange<2> change_;  // item drop multiplier, item durability multiplier
};

}  // namespace rf
