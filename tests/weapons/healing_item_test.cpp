// The healing item: its lifetime is stretched by the player's durability
// multiplier as it was when the item set itself up, it heals by the player's
// healing amount of that moment, and one touched before its set-up is set up
// first and heals once.
#include "weapons/healing_item.h"

#include <gtest/gtest.h>

#include "pickup_fixture.h"

namespace rf::testing {
namespace {

TEST_F(PickupTest, HealingLifetimeIsFixedWhenTheItemSetsItselfUp) {
  struct Case {
    float multiplierAtStart, multiplierLater, expires;
  };
  for (Case c : {Case{1.5f, 1.5f, 30}, Case{1, 3, 20}}) {
    player->currentItemDurabilityMultyplier = c.multiplierAtStart;
    HealingItem* item = Heal({20, 20});
    double born = engine.clock().time;
    Frames(2);
    player->currentItemDurabilityMultyplier = c.multiplierLater;
    while (!item->vanishing() && engine.clock().time - born < 60) Frames(1, 0.05);
    EXPECT_NEAR(engine.clock().time - born, c.expires, 0.1) << c.multiplierAtStart;
    Frames(30, 0.05);  // 0.5 s vanish
    EXPECT_FALSE(scene().FindObjectOfType<HealingItem>()) << "gone after vanishing";
  }
}

TEST_F(PickupTest, HealsByThePlayersAmountWhenItAppeared) {
  player->hp = 1;
  player->currentHealingAmount = 0.5f;
  HealingItem* item = Heal({20, 20});
  Frames(3);
  player->currentHealingAmount = 1.5f;
  item->OnTriggerEnter(*collector);
  EXPECT_FLOAT_EQ(player->hp, 1.5f);
}

// Fault: an item touched before its 0.01 s set-up healed by its own default,
// and one touched again while vanishing healed twice.
TEST_F(PickupTest, ItemTouchedAtOnceHealsOnceByThePlayersAmount) {
  player->hp = 1;
  player->currentHealingAmount = 1.25f;
  int heals = 0;
  player->OnGetHealingItem.Add([&] { ++heals; });
  HealingItem* item = Heal(player->gameObject().position());
  item->OnTriggerEnter(*collector);  // before any frame: no set-up yet
  item->OnTriggerEnter(*collector);
  Frames(5);
  EXPECT_EQ(heals, 1);
  EXPECT_FLOAT_EQ(player->hp, 2.25f);
  Frames(60);
  EXPECT_EQ(heals, 1);
}

}  // namespace
}  // namespace rf::testing
