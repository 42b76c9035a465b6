// The mud coin in a real run: the speed bonus follows the unbanked crystals
// step by step, stops at its cap, falls back when crystals are banked, and
// going away leaves the speeds exactly as they were.
#include "loadout/mud_coin_memoricall.h"

#include <gtest/gtest.h>

#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class MudCoinTest : public KindTest {
 protected:
  // The run and walk speed bonus now given, in percent of their initial values.
  float RunBonus(float base) { return (player().currentRunSpeed - base) / player().initialRunSpeed * 100; }
  float WalkBonus(float base) { return (player().currentWalkSpeed - base) / player().initialWalkSpeed * 100; }
};

TEST_F(MudCoinTest, TheBonusFollowsTheCrystalsAndBankingTakesItAway) {
  auto* coin = Kind<MudCoinMemoricall>("MudCoinMemoricall");
  StartRun();
  RoughenStats();
  const std::vector<StatBits> before = Stats();
  const float run0 = player().currentRunSpeed, walk0 = player().currentWalkSpeed;
  run().ChangeCrystalCount(60);
  Activate(coin);
  EXPECT_NEAR(RunBonus(run0), 10, 1e-3) << "two full steps of 25 at once";
  EXPECT_NEAR(WalkBonus(walk0), 10, 1e-3);
  run().ChangeCrystalCount(15);  // 75
  EXPECT_EQ(coin->appliedSteps, 3);
  EXPECT_NEAR(RunBonus(run0), 15, 1e-3);
  EXPECT_NEAR(WalkBonus(walk0), 15, 1e-3);
  run().OnExtractCrystal();  // everything banked
  EXPECT_EQ(coin->appliedSteps, 0);
  EXPECT_EQ(player().currentRunSpeed, run0);
  EXPECT_EQ(player().currentWalkSpeed, walk0);
  run().ChangeCrystalCount(30);
  EXPECT_NEAR(RunBonus(run0), 5, 1e-3);
  coin->OnMemoricallDeactivate();
  EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  run().ChangeCrystalCount(100);
  EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{}) << "put away, it no longer listens";
}

TEST_F(MudCoinTest, ThreeHundredCrystalsStayAtTheTenStepCap) {
  auto* coin = Kind<MudCoinMemoricall>("MudCoinMemoricall");
  StartRun();
  const float run0 = player().currentRunSpeed, walk0 = player().currentWalkSpeed;
  Activate(coin);
  run().ChangeCrystalCount(300);
  EXPECT_EQ(coin->appliedSteps, 10);
  EXPECT_NEAR(RunBonus(run0), 50, 1e-3);
  EXPECT_NEAR(WalkBonus(walk0), 50, 1e-3);
  run().ChangeCrystalCount(-20);  // 280: still far above the cap
  EXPECT_EQ(coin->appliedSteps, 10);
  EXPECT_NEAR(RunBonus(run0), 50, 1e-3);
}

}  // namespace
}  // namespace rf::testing_loadout
