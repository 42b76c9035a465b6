#pragma once
// The aid kit: every healing pickup puts the player on a short sprint (run
// and walk speed up, the dash charging faster) for `buffsDuration` seconds of
// game time. A pickup during the sprint starts it afresh instead of stacking
// a second one on top.
#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class Player;

class AidKitMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  float moveSpeedBuffPercent = 40;
  float moveDashChargeSpeedPercent = 30;
  float buffsDuration = 10;

  // ---- Run state.
  bool running = false;  // the sprint is on

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // A healing item was picked up: the sprint starts (again).
  void OnGetHealingItem();
  // The sprint is over (its time ran out, or the kit is put away).
  void EndBuff();

 private:
  Ref<Player> player_;
  HeldChange<3> buff_;  // run speed, walk speed, dash charge speed
};

}  // namespace rf
