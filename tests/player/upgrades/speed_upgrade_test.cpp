// The speed upgrade's fourth level halves the magazine, rounding up, and
// refills it at once.
#include "player/upgrades/speed_upgrade.h"

#include "../upgrade_effects_fixture.h"

namespace rf::testing_run {
namespace {

TEST_F(UpgradeEffectsTest, SpeedLevelFourHalvesTheMagazineRoundingUp) {
  MakeRun(false);
  auto speed = Make<SpeedUpgrade>();
  struct Case {
    int magazine;
    int left;
  };
  for (Case c : {Case{6, 3}, Case{5, 3}}) {
    SetGuns(3, c.magazine);
    Gun()->currentBulletNumber = 1;
    speed->UpgradeLevel_4(true);
    EXPECT_EQ(Gun()->currentMagazineSize, c.left) << c.magazine;
    EXPECT_EQ(Gun()->currentBulletNumber, c.left) << "refilled at once";
  }
}

}  // namespace
}  // namespace rf::testing_run
