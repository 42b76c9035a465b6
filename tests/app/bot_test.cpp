// The autoplayer, through the executable: a bot run of the first chapter
// survives its first stage, kills enemies and walks to the experience.
#include <gtest/gtest.h>

#include "game_process.h"

namespace rf::testing_app {
namespace {

TEST(CombatRun, BotSurvivesTheFirstStageAndKills) {
  GameRun r = Play("bot", "--bot --seed 1 --seconds 45");
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_GT(r.summary["kills"].get<int>(), 0);
  EXPECT_GT(r.summary["player_hp"].get<double>(), 0) << "alive";
  EXPECT_GE(r.summary["stage"].get<int>(), 1) << "past the first stage";
  EXPECT_GT(r.summary["level_xp"].get<double>(), 0) << "it walks to the experience";
  EXPECT_TRUE(r.summary.contains("unsafe_crystals"));
}

}  // namespace
}  // namespace rf::testing_app
