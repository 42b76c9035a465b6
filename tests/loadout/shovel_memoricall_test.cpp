// The shovel in a real run: the dash charges faster while the player stands
// still (moved by the move stick), and putting it away while standing still
// takes the bonus off.
#include "loadout/shovel_memoricall.h"

#include <gtest/gtest.h>

#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class ShovelTest : public KindTest {
 protected:
  // A few frames with the move stick pushed (or let go).
  void Walk(bool moving) {
    for (int i = 0; i < 3; ++i) {
      engine.input().moveStick = moving ? Vec2{1, 0} : Vec2{};
      Step();
    }
  }
};

TEST_F(ShovelTest, TheShovelHelpsOnlyWhileThePlayerStandsStill) {
  auto* shovel = Kind<ShovelMemoricall>("ShovelMemoricall");
  StartRun();
  Player& p = player();
  const float charge0 = p.currentDashChargeSpeedMultyPlier;
  const float boosted = charge0 + p.initialDashChargeSpeedMultyPlier;  // +100 %
  Activate(shovel);
  EXPECT_TRUE(shovel->boosted) << "the player stands still when it is taken";
  EXPECT_FLOAT_EQ(p.currentDashChargeSpeedMultyPlier, boosted);
  Walk(true);
  EXPECT_FALSE(shovel->boosted);
  EXPECT_EQ(p.currentDashChargeSpeedMultyPlier, charge0);
  Walk(false);
  EXPECT_TRUE(shovel->boosted);
  EXPECT_FLOAT_EQ(p.currentDashChargeSpeedMultyPlier, boosted);
}

TEST_F(ShovelTest, PuttingTheShovelAwayWhileStandingStillTakesTheBonusOff) {
  auto* shovel = Kind<ShovelMemoricall>("ShovelMemoricall");
  StartRun();
  RoughenStats();
  const std::vector<StatBits> before = Stats();
  Activate(shovel);
  Step(3);
  ASSERT_TRUE(shovel->boosted);
  shovel->OnMemoricallDeactivate();
  EXPECT_FALSE(shovel->boosted);
  EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  Walk(true);
  Walk(false);
  EXPECT_FALSE(shovel->boosted) << "put away, it no longer listens";
  EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
}

}  // namespace
}  // namespace rf::testing_loadout
