// The attacker rose: grows, lobs its seed shells one by one, withers; the
// shells burst where they land and go back to the scene's pools.
#include "loadout/attacker_rose.h"

#include <gtest/gtest.h>

#include <vector>

#include "loadout/attacker_rose_projectile.h"
#include "thrown_summons_fixture.h"

namespace rf::testing_loadout {
namespace {

// The expected times follow from one another: grown at 1 s, shots at 1.2, 1.5, 1.8, 2.1, 2.4 and
// 2.7 s, gone at 3.8 s. The 0.3 s between shots is a relax of 0.1 s and a swell of 0.2 s.
TEST_F(ThrownSummonsTest, ARoseFiresSixShellsAFifthAndATenthOfASecondApartBetweenGrowingAndWithering) {
  StartRun();
  AttackerRose* rose = Summon<AttackerRose>("Attacker Rose", PlayerAt() + Vec2{0, 3});
  EXPECT_EQ(rose->gameObject().localScale(), Vec2(0, 0)) << "it starts from nothing";
  double grown = -1, gone = -1;
  std::vector<double> shots;
  int fired = 0;
  // Runs frame by frame for at most 6 s. A -1 in grown or gone means the moment hasn't come yet.
  for (int frame = 1; frame <= 6 * 60 && gone < 0; ++frame) {
    Step();
    double t = frame / 60.0;
    if (grown < 0 && rose->gameObject().localScale() == rose->growScale) grown = t;
    // Two shells fired in the same frame would be noted as one shot, and the check for six would
    // fail.
    if (rose->firedShells > fired) {
      fired = rose->firedShells;
      shots.push_back(t);
    }
    if (!rose->gameObject().activeInHierarchy()) gone = t;
  }
  // An event is seen only at a frame's end, so a single time may be off by one frame, and a gap
  // between two events by two.
  const double frame = 1.0 / 60 + 1e-6;
  EXPECT_NEAR(grown, 1.0, frame) << "a growth of 1 s";
  ASSERT_EQ(shots.size(), 6u);
  EXPECT_NEAR(shots[0], 1.2, 2 * frame) << "the first swell takes 0.2 s";
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.3, 2 * frame) << "shot " << i;
  EXPECT_NEAR(gone - shots.back(), 0.1 + 1.0, 2 * frame) << "a relax of 0.1 s, then a withering of 1 s";
}

TEST_F(ThrownSummonsTest, ASeedShellMarksWhereItLandsAndBurstsThere) {
  StartRun();
  Vec2 from = PlayerAt() + Vec2{0, 3}, to = from + Vec2{3, -1};
  // One target stands 1 from the landing point and the other 3, on either side of the blast radius
  // of 2.5.
  SummonTarget* hit = MakeTarget(to + Vec2{1, 0});
  SummonTarget* missed = MakeTarget(to + Vec2{3, 0});
  auto* shell = Summon<AttackerRoseProjectile>("Rose Seed Shell", from);
  shell->Launch(from, to, 1, 3);
  CopyPools& pools = CopyPoolsOf(scene());
  // Copies made less copies idle gives those in use.
  EXPECT_EQ(pools.MadeCount("Seed Target Mark") - pools.IdleCount("Seed Target Mark"), 1) << "a mark at the target";
  Seconds(0.5);
  // The middle of the flight is 2.5 above the player on the straight line, and the arc adds 3, so
  // the shell should be 5.5 above.
  EXPECT_NEAR(shell->gameObject().position().y, (from.y + to.y) / 2 + 3, 0.1) << "the arc is highest midway";
  EXPECT_TRUE(hit->hits.empty());
  // Together 1.05 s, just past the flight of 1 s.
  Seconds(0.55);
  ASSERT_EQ(hit->hits.size(), 1u);
  EXPECT_FLOAT_EQ(hit->hits[0].amount, 3) << "level 0";
  EXPECT_EQ(hit->hits[0].type, DamageType::explosive);
  EXPECT_TRUE(missed->hits.empty()) << "beyond the radius of 2.5";
  EXPECT_FALSE(shell->gameObject().activeInHierarchy());
  EXPECT_EQ(pools.MadeCount("Seed Target Mark"), pools.IdleCount("Seed Target Mark")) << "the mark went back";
}

TEST_F(ThrownSummonsTest, ASecondRoseLobsShellsThatTheFirstHandedBack) {
  StartRun();
  CopyPools& pools = CopyPoolsOf(scene());
  Summon<AttackerRose>("Attacker Rose", PlayerAt() + Vec2{0, 3});
  // The rose is gone after 3.8 s and its last shell leaves at 2.7 s, so 6 s give that shell more
  // than 3 s to land and go back.
  Seconds(6);
  int made = pools.MadeCount("Rose Seed Shell");
  // The exact number is left open, because a shell that lands early may be lobbed again by the
  // same rose.
  EXPECT_GE(made, 1);
  EXPECT_EQ(pools.IdleCount("Rose Seed Shell"), made) << "every shell went back";
  Summon<AttackerRose>("Attacker Rose", PlayerAt() + Vec2{0, 3});
  Seconds(6);
  // The count of made copies would grow if the second rose had needed a new shell.
  EXPECT_EQ(pools.MadeCount("Rose Seed Shell"), made) << "no new shell was made";
}

}  // namespace
}  // namespace rf::testing_loadout
