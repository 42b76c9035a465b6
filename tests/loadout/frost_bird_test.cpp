// The broken egg's frost bird: whom it flies at, its frost burst, and what
// it does with no enemy near the player.
#include "loadout/frost_bird.h"

#include "platform/collider.h"
#include "summons_fixture.h"

namespace rf::testing_loadout {
namespace {

GameObject* TargetOf(FrostBird& bird) {
  Collider* c = bird.nearestEnemy.get();
  return c ? c->gameObject().parent() : nullptr;
}

TEST_F(SummonsTest, TheFrostBirdTakesTheEnemyNearestThePlayerAgainAndFollowsThePlayerWithNoneNear) {
  StartRun();
  Summon("BrokenEggMemoricall");
  FrostBird* bird = Find<FrostBird>();
  ASSERT_NE(bird, nullptr);
  Seconds(4);
  EXPECT_LT(Distance(bird->gameObject().position(), PlayerAt() + bird->birdNoTargetPos), 0.1f)
      << "it waits by the player";
  // The nearest to the player wins, though the other is nearer the bird;
  // one beyond 6 of the player is never taken.
  Dummy* near = MakeDummy({3, 0});
  Dummy* other = MakeDummy({-4.5f, 1.4f});
  Dummy* beyond = MakeDummy({0, -6.5f});
  Step();
  EXPECT_EQ(TargetOf(*bird), &near->gameObject());
  Seconds(1.5);
  EXPECT_GE(near->hits, 1) << "it reached its target and burst";
  EXPECT_FLOAT_EQ(near->frostPercent, 40);
  EXPECT_FLOAT_EQ(near->frostDuration, 8);
  Destroy(&near->gameObject());
  Step(2);
  EXPECT_EQ(TargetOf(*bird), &other->gameObject()) << "its target died: the nearest to the player again";
  Destroy(&other->gameObject());
  Step(2);
  EXPECT_EQ(TargetOf(*bird), nullptr);
  Seconds(4);
  EXPECT_LT(Distance(bird->gameObject().position(), PlayerAt() + bird->birdNoTargetPos), 0.1f)
      << "no enemy within 6: it follows the player";
  EXPECT_EQ(beyond->hits, 0);
}

}  // namespace
}  // namespace rf::testing_loadout
