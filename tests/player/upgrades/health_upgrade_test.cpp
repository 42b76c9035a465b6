// The health upgrade raises the maximum health and the health with it; the
// speed upgrade's third level lowers the maximum again, keeping the health
// within it, and raises the speeds.
#include "player/upgrades/health_upgrade.h"

#include "../upgrade_effects_fixture.h"
#include "player/upgrades/speed_upgrade.h"

namespace rf::testing_run {
namespace {

TEST_F(UpgradeEffectsTest, HealthAndSpeedChangeMaximumHealth) {
  MakeRun(false);
  ASSERT_FLOAT_EQ(player->hp, 3);
  auto health = Make<HealthUpgrade>();
  health->UpgradeLevel_1(true);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 4);
  EXPECT_FLOAT_EQ(player->hp, 4);

  auto speed = Make<SpeedUpgrade>();
  player->hp = 2;  // 2 of 4
  speed->UpgradeLevel_3(true);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 3);
  EXPECT_FLOAT_EQ(player->hp, 2);
  player->ChangePlayerMaxHP(1);  // 3 of 4
  player->hp = 4;                // 4 of 4
  speed->UpgradeLevel_3(true);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 3);
  EXPECT_FLOAT_EQ(player->hp, 3);
  // The speeds of level 3: +20 % run, +30 % walk.
  EXPECT_FLOAT_EQ(player->currentRunSpeed, player->initialRunSpeed * 1.4f);
  EXPECT_FLOAT_EQ(player->currentWalkSpeed, player->initialWalkSpeed * 1.6f);
}

}  // namespace
}  // namespace rf::testing_run
