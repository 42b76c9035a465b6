#pragma once
// The water bucket: while it is held every experience pickup is worth more.
#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class PlayerLevelManager;

class WaterBucketMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  float changeXpGetPercent = 30;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  bool applied() const { return change_.held(); }

 private:
  Ref<PlayerLevelManager> levels_;
  HeldChange<1> change_;  // experience gain multiplier
};

}  // namespace rf
