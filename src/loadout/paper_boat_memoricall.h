#pragma once
// The paper boat: while it is held the player is smaller and runs and walks
// faster.
#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class Player;

class PaperBoatMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  float changePlayerSizePercent = -20;
  float changeRunSpeedPercent = 20;
  float changeWalkSpeedPercent = 20;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  bool applied() const { return change_.held(); }

 private:
  Ref<Player> player_;
  HeldChange<3> change_;  // size scale, run speed, walk speed
};

}  // namespace rf
