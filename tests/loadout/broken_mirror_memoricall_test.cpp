// The broken mirror: a chain of strikes when the player is hurt, and no
// chain when no enemy is near at that moment.
#include "loadout/broken_mirror_memoricall.h"

#include "loadout/lightning.h"
#include "summons_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(SummonsTest, TheBrokenMirrorWithNoEnemyNearDoesNothingAndDoesNotResume) {
  StartRun();
  Summon("BrokenMirrorMemoricall");
  Dummy* d = MakeDummy({7, 0});
  player().OnPlayerHpDecrease.Raise();
  Step();
  EXPECT_EQ(Count<Lightning>(), 0);
  d->gameObject().SetPosition(PlayerAt() + Vec2{2, 0});
  Seconds(2);
  EXPECT_EQ(Count<Lightning>(), 0) << "the chain does not resume when the enemy comes close";
  EXPECT_EQ(d->hits, 0);
}

// With the defaults a chain strikes at 0, 0.4 and 0.8 s, then stops.
TEST_F(SummonsTest, TheBrokenMirrorStrikesThreeTimesFourTenthsApart) {
  StartRun();
  Summon("BrokenMirrorMemoricall");
  Dummy* d = MakeDummy({2, 0});
  player().OnPlayerHpDecrease.Raise();
  EXPECT_EQ(Count<Lightning>(), 1);
  Seconds(0.3);
  EXPECT_EQ(Count<Lightning>(), 1);
  Seconds(0.2);
  EXPECT_EQ(Count<Lightning>(), 2);
  Seconds(0.4);
  EXPECT_EQ(Count<Lightning>(), 3);
  Seconds(2);
  EXPECT_EQ(d->hits, 3);
  EXPECT_EQ(Count<Lightning>(), 0);
}

}  // namespace
}  // namespace rf::testing_loadout
