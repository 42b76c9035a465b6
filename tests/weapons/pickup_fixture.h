#pragma once
// The pickups' tests' world (combat_fixture.h): the real player with its item
// collector, and a helper that puts a healing item into the world.
#include "combat_fixture.h"
#include "weapons/healing_item.h"

namespace rf::testing {

class PickupTest : public CombatWorld {
 protected:
  void SetUp() override {
    player = MakePlayer();
    Frames(1);
    collector = player->gameObject().Find("ItemCollector")->GetComponent<Collider>();
  }
  HealingItem* Heal(Vec2 at) {
    return Templates::Instantiate("Healing Item", at, 0, nullptr, &scene())->GetComponent<HealingItem>();
  }
  Player* player = nullptr;
  Collider* collector = nullptr;
};

}  // namespace rf::testing
