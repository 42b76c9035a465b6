// The choice of an ending in the real gameplay scene on a real preference
// file: opened by StartEnding, the chosen ending stored (so the ending
// memoricall's dialogue, which reads the flag, never plays again), and
// accepting it ends the run through the portal with the crystals banked.
#include "ui/ending_manager.h"

#include "run_menus_fixture.h"

namespace rf::testing_menus {
namespace {

using EndingManagerTest = RunMenusTest;

TEST_F(EndingManagerTest, TheChosenEndingIsStoredAndEndsTheRun) {
  PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  StartRun();
  EndingManager* endings = EndingManager::instance;
  ASSERT_NE(endings, nullptr);
  EXPECT_FALSE(Shown("Ending Choice Panel"));
  EXPECT_FALSE(Shown("Ending Show Panel"));
  gm().ChangeCrystalCount(12);
  int banked = Banked();
  static_cast<IEndingManager*>(endings)->StartEnding();
  ASSERT_TRUE(StepUntil([&] { return TakesInput("Ending Choice Panel"); }, 240));
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kIsEndingAquierd), 0);
  Click("ENDING_LET_IT_GO Button");
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kIsEndingAquierd), 1) << "the ending memoricall's dialogue is over for good";
  EXPECT_EQ(PlayerPrefs::GetInt("ENDING_LET_IT_GOAQUIERD"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ENDING_KEEP_THE_FIREAQUIERD"), 0);
  ASSERT_TRUE(StepUntil([&] { return TakesInput("Ending Show Panel"); }, 240));
  EXPECT_TRUE(Shown("ENDING_LET_IT_GO Image"));
  EXPECT_FALSE(Shown("ENDING_KEEP_THE_FIRE Image"));
  EXPECT_FALSE(gm().runEnded);
  Click("Ending Accept Button");
  EXPECT_TRUE(gm().runEnded);
  EXPECT_STREQ(GameManager::lastEndedBy, "portal");
  EXPECT_EQ(Banked(), banked + 12) << "the run's crystals banked";
  EXPECT_TRUE(StepUntil([&] { return TakesInput("Result Panel"); }, 600));
}

}  // namespace
}  // namespace rf::testing_menus
