// The scarecrow memoricall: a scarecrow near the player, renewed for as
// long as the memoricall is held, weakening the enemies around it; let go,
// the last one shrinks away.
#include "loadout/scarecrow_memoricall.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy.h"
#include "loadout/scarecrow.h"
#include "thrown_summons_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(ThrownSummonsTest, AScarecrowIsRenewedEveryFifteenAndAHalfSecondsAndShrinksAwayWhenLetGo) {
  StartRun();
  auto* memo = static_cast<ScarecrowMemoricall*>(TakeKind("ScarecrowMemoricall"));
  auto standing = [this] { return scene().FindObjectsOfType<Scarecrow>().size(); };
  // Stops at 0.4 s and then 0.6 s after the take, one on each side of the 0.5 s delay.
  Seconds(0.4);
  EXPECT_EQ(standing(), 0u) << "the first comes half a second after the take";
  Seconds(0.2);
  ASSERT_EQ(standing(), 1u);
  Scarecrow* first = memo->currentScarecrow();
  ASSERT_NE(first, nullptr);
  // The radius is scaled by the player's world scale, since the distance below is measured in
  // world units.
  float reach = memo->spawnRadius * player().gameObject().lossyScale().x;
  EXPECT_NEAR(Distance(first->gameObject().position(), PlayerAt()), reach, 1e-3) << "on the circle around the player";

  std::vector<double> spawns;
  Scarecrow* seen = first;
  // 32 s of frames carry the clock from 0.6 s to 32.6 s: past the renewals due at 16 s and 31.5 s,
  // short of a third at 47 s.
  for (int frame = 1; frame <= 32 * 60; ++frame) {
    Step();
    // Any change of pointer counts as a spawn, even to null, so the count of two also shows that
    // it is not cleared between renewals.
    if (memo->currentScarecrow() != seen) {
      seen = memo->currentScarecrow();
      // The 0.6 s already run puts this on the take's clock: frame 924 gives 0.6 + 15.4 = 16.0.
      spawns.push_back(0.6 + frame / 60.0);
    }
  }
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_NEAR(spawns[0], 0.5 + 15.5, 2.0 / 60);
  EXPECT_NEAR(spawns[1], 0.5 + 31, 2.0 / 60);
  EXPECT_EQ(standing(), 1u) << "each one has shrunk away by the time the next comes";

  Scarecrow* last = memo->currentScarecrow();
  memo->OnMemoricallDeactivate();
  EXPECT_TRUE(last->destroy) << "it starts shrinking away";
  Seconds(0.6);
  EXPECT_EQ(standing(), 0u);
  // Longer than one 15.5 s interval, so a renewal still running would show.
  Seconds(16);
  EXPECT_EQ(standing(), 0u) << "no other comes";
}

TEST_F(ThrownSummonsTest, AScarecrowWeakensTheEnemiesInItsReach) {
  StartRun();
  Scarecrow* scarecrow = Summon<Scarecrow>("Scarecrow", PlayerAt() + Vec2{0, 4});
  scarecrow->Setup(15);
  Vec2 at = scarecrow->gameObject().position();
  auto enemy = [this](Vec2 p) {
    Enemy* e = Templates::Instantiate("Enemy Grunt", p, 0, nullptr, &scene())->GetComponent<Enemy>();
    // Held still, they stay 3 and 8 units away, either side of the reach.
    e->moveSpeed = 0;
    return e;
  };
  Enemy* near = enemy(at + Vec2{3, 0});
  Enemy* far = enemy(at + Vec2{8, 0});
  Seconds(0.4);
  EXPECT_FALSE(near->weakened);
  Seconds(0.2);
  EXPECT_TRUE(near->weakened) << "the first spread, half a second after set-up";
  EXPECT_FLOAT_EQ(near->currentDamageTakenMultiplier, 1.4f);
  EXPECT_FALSE(far->weakened) << "beyond its reach of 5";
}

}  // namespace
}  // namespace rf::testing_loadout
