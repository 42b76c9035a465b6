#pragma once
// A healing pickup: heals the player by the player's healing amount (as it
// was when the item was set up) when touched. Tag "Healing Item". Without a
// player to set it up by it never runs out.
#include "weapons/lying_pickup.h"

namespace rf {

class HealingItem : public LyingPickup {
  RF_COMPONENT(HealingItem)
 public:
  HealingItem() : LyingPickup(20) {}
  float currentHealingAmount = 0.5f;

  void Tune(Tuner& t) override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  void SetUp() override;
};

}  // namespace rf
