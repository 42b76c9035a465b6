// A lightning strike: its blast (the pull, the edge and the centre), its
// damage, and its end.
#include "loadout/lightning.h"

#include "player/power_template.h"
#include "summons_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(SummonsTest, AStrikePullsInNothingAtItsEdgeAndFullPowerAtItsCentreWithNoDirection) {
  StartRun();
  Vec2 spot = PlayerAt() + Vec2{10, 10};
  // Offsets are from the player, so these four stand 0, 2, 1 and 2.5 from the strike. Force falls
  // evenly from 100 at the centre to 0 at distance 2: at 1 it is 100 x (1 - 1/2) = 50.
  Dummy* centre = MakeDummy({10, 10});
  Dummy* edge = MakeDummy({12, 10});
  Dummy* half = MakeDummy({10, 11});
  Dummy* beyond = MakeDummy({10, 12.5f});
  GameObject* o = InstantiateTurnedAsTemplate("Lightning", spot, nullptr, &scene());
  auto* strike = o->GetComponent<Lightning>();
  strike->Setup();
  EXPECT_EQ(centre->hits, 0) << "the ring shows first";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(centre->lastForce, 100);
  // The centre dummy stands exactly on the strike, so there is no direction to pull it in, yet the
  // force is still full.
  EXPECT_EQ(centre->lastDirection, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(edge->lastForce, 0);
  EXPECT_FLOAT_EQ(edge->damage, 5) << "the edge is still hurt";
  EXPECT_NEAR(half->lastForce, 50, 1e-4);
  EXPECT_NEAR(half->lastDirection.y, -1, 1e-6) << "pulled in towards the centre";
  EXPECT_EQ(half->lastType, DamageType::explosive);
  EXPECT_EQ(beyond->hits, 0);
  EXPECT_FALSE(strike->pooled());
  Seconds(1);
  EXPECT_EQ(Count<Lightning>(), 0) << "made alone, it is destroyed when it is over";
}

TEST_F(SummonsTest, AStrikeTakesThePlayersLevelAtItsSetUp) {
  StartRun();
  // Set before Setup, with no level-up event raised, so the strike must read the level itself: 5 x
  // (1 + 0.1 x 4) = 7.
  scene().FindObjectOfType<PlayerLevelManager>()->currentLevel = 4;
  Dummy* d = MakeDummy({10, 10});
  GameObject* o = InstantiateTurnedAsTemplate("Lightning", PlayerAt() + Vec2{10, 10}, nullptr, &scene());
  o->GetComponent<Lightning>()->Setup();
  Seconds(0.1);
  EXPECT_FLOAT_EQ(d->damage, 5 * (1 + 0.1f * 4));
}

}  // namespace
}  // namespace rf::testing_loadout
