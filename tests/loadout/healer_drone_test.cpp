// The healer drone in a real run: it fetches a healing item lying near the
// player, carries it on its own drawing layer and brings it to the player,
// who is healed by it.
#include "loadout/healer_drone.h"

#include <gtest/gtest.h>

#include "drone_fixture.h"
#include "platform/render_data.h"
#include "weapons/healing_item.h"

namespace rf::testing_loadout {
namespace {

TEST_F(DroneTest, AHealerFetchesTheItemNearestThePlayerAndBringsItOver) {
  StartRun();
  Player& p = player();
  p.hp = 1;
  Vec2 home = p.gameObject().position();
  HealerDrone* d = Make<HealerDrone>("Healer Drone", home + Vec2{-0.3f, -1.2f});
  GameObject* nearer = Templates::Instantiate("Healing Item", home + Vec2{4, -3}, 0, nullptr, &scene());
  GameObject* farther = Templates::Instantiate("Healing Item", home + Vec2{-6, -4}, 0, nullptr, &scene());
  GameObject* outside = Templates::Instantiate("Healing Item", home + Vec2{0, 12}, 0, nullptr, &scene());
  Step(3);
  const float heal = nearer->GetComponent<HealingItem>()->currentHealingAmount;
  EXPECT_EQ(d->nearestHealthItem.get(), nearer);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return d->haveItem; }, 60 * 10));
  EXPECT_EQ(d->item.get(), nearer);
  EXPECT_TRUE(nearer->IsDescendantOf(&d->gameObject()));
  EXPECT_EQ(nearer->GetComponentInChildren<SpriteRenderer>()->sortingLayerName, "Drones");
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return p.hp > 1; }, 60 * 10))
      << "brought to the player";
  EXPECT_FLOAT_EQ(p.hp, 1 + heal);
  Step(2);
  EXPECT_FALSE(d->haveItem) << "the collected item no longer touches the drone";
  // Then the next one in reach; the one beyond the search radius is left.
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return d->item.get() == farther; }, 60 * 15));
  EXPECT_FALSE(outside->IsDescendantOf(&d->gameObject()));
}

}  // namespace
}  // namespace rf::testing_loadout
