#pragma once
// The mud coin: the more unbanked crystals the player carries, the faster
// they run and walk: `speedBuffPercent` % for every full `crystalRequirement`
// crystals, at most `maxBuffNumber` steps. Spending or banking crystals takes
// the steps away again.
#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class GameManager;
class Player;

class MudCoinMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  int crystalRequirement = 25;
  float speedBuffPercent = 5;
  int maxBuffNumber = 10;

  // ---- Run state.
  bool active = false;
  float appliedPercent = 0;  // the speed bonus given now
  int appliedSteps = 0;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // Sets the bonus from the crystals carried now.
  void Evaluate();

 private:
  void TakeBackBonus();
  Ref<Player> player_;
  Ref<GameManager> run_;
  HeldChange<2> bonus_;  // run speed, walk speed
};

}  // namespace rf
