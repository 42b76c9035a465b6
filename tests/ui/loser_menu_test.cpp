// The result screen in the real gameplay scene: what a death banks and
// shows, the bonus banked once however often the end is reported, the
// survival clock, the chapter's end screens, and where retry and home go.
#include "ui/loser_menu.h"

#include "platform/http.h"
#include "run_menus_fixture.h"
#include "ui/game_state.h"

namespace rf::testing_menus {
namespace {

using LoserMenuTest = RunMenusTest;

// GetCrystal adds to what the run carries, not to the bank, so the bank read before the death must
// match the one read after it. The bonus stays 0 because nothing here sets currentBonusCrystals.
TEST_F(LoserMenuTest, ADeathWithNoBonusBanksNothingAndTheSafeShowsTheBankUnchanged) {
  StartRun();
  int before = Banked();
  gm().GetCrystal(7);
  ASSERT_TRUE(DieAndWaitForTheResult());
  EXPECT_EQ(Time::timeScale(), 0) << "the result holds the game";
  EXPECT_TRUE(Shown("Retry Button"));
  EXPECT_TRUE(Shown("Result Panel/Buttons/Home Button"));
  EXPECT_FALSE(Shown("End Button")) << "only after the portal";
  EXPECT_TRUE(Shown("Leaderboard Button"));
  EXPECT_FALSE(Shown("Result Panel/Score")) << "chapter play has no score";
  // The figures count up while the time scale is 0, so the wait must outlast the count-up before
  // any text is read; read sooner, a figure could still be on its way.
  Seconds(3.5);  // the count-up runs on real time
  EXPECT_EQ(Text("Bonus"), "0");
  EXPECT_EQ(Text("Lost"), "7") << "carried crystals are lost at death";
  EXPECT_EQ(Text("Sum"), "+0");
  EXPECT_EQ(Text("Safe"), std::to_string(before));
  EXPECT_EQ(Banked(), before);
}

TEST_F(LoserMenuTest, TheBonusIsBankedOnceWhenTheRunEndIsReportedTwice) {
  StartRun();
  int before = Banked();
  // The bonus is set on the manager directly, so the expected bank is exactly before + 5 and does
  // not depend on how a run earns it.
  gm().currentBonusCrystals = 5;
  ASSERT_TRUE(DieAndWaitForTheResult());
  EXPECT_EQ(Banked(), before + 5);
  // The end reported again: the figures are shown afresh, the bank stays.
  loserMenu().SetLoserProperties(loserMenu().result());
  // The second report shows the figures again, so the count-up needs its full wait a second time.
  Seconds(3.5);
  EXPECT_EQ(Banked(), before + 5);
  EXPECT_EQ(Text("Bonus"), "5");
  EXPECT_EQ(Text("Safe"), std::to_string(before + 5));
  EXPECT_EQ(Text("Sum"), "+5");
}

// The time is rounded up first and split into minutes and seconds afterwards: 125.2 becomes 126,
// shown as 2 : 06. The HUD's stage clock rounds down instead, so the two formats must not be
// swapped.
TEST_F(LoserMenuTest, TheSurvivalClockTakesTheTimeUpToTheNextWholeSecond) {
  StartRun();
  struct Case {
    float seconds;
    const char* shown;
  };
  // 59.5 rounds up to 60 and must carry into the minute rather than show sixty seconds. 60 and 0
  // are whole already and stay as they are, and 9.01 shows that a hundredth is enough to reach the
  // next second.
  const Case cases[] = {{59.5f, "1 : 00"}, {125.2f, "2 : 06"}, {60, "1 : 00"}, {0, "0 : 00"}, {9.01f, "0 : 10"}};
  for (const Case& c : cases) {
    // Each case reports a fresh result with nothing but the survival time set, so one run serves
    // for all the clock readings.
    RunResult r;
    r.survivalTime = c.seconds;
    loserMenu().SetLoserProperties(r);
    Seconds(3.2);
    EXPECT_EQ(Text("Time"), c.shown) << c.seconds << " s";
  }
}

// Ends a run of chapter `index` through the portal and takes the chapter's end.
class ChapterEndTest : public RunMenusTest {
 protected:
  // The chapter is chosen before StartRun so that the run belongs to it. A failed ASSERT in here
  // leaves this helper but not the calling test, whose own checks then go on and fail as well.
  void FinishThroughThePortal(int index) {
    ChapterManager::Instance().SetCurrentChapter(index);
    StartRun();
    gm().OnGoToPortal();
    Step();
    ASSERT_TRUE(Shown("Result Panel"));
    // Being shown is not enough for the click below: the panel appears at the start of its fade
    // and refuses presses until the fade is over.
    ASSERT_TRUE(StepUntil([&] { return TakesInput("Result Panel"); }, 60)) << "the fade in takes a third of a second";
    EXPECT_TRUE(Shown("End Button"));
    EXPECT_FALSE(Shown("Retry Button"));
    EXPECT_FALSE(Shown("Result Panel/Buttons/Home Button"));
    Click("End Button");
    Step();
  }
  // The small limit is deliberate: the load must already have been requested when this is called.
  // Time that a screen is meant to stay up is spent by the caller with Seconds first.
  bool BackInTheMenu() {
    return StepUntil([&] { return scene().name() == "Menu"; }, 10);
  }
};

TEST_F(ChapterEndTest, TheLastChapterShowsTheComingSoonScreenEachTime) {
  // The second pass finishes a chapter that is already marked as finished, and the screen must
  // still come up.
  for (int time = 1; time <= 2; ++time) {
    FinishThroughThePortal(1);
    EXPECT_TRUE(Shown("Coming Soon Panel")) << "finish " << time;
    EXPECT_FALSE(Shown("Chapter Unlock Panel"));
    Seconds(2);
    EXPECT_EQ(scene().name(), "GamePlay") << "the screen shows a while first";
    // With the 2 seconds above this makes 3.2 in all, so the menu load has to be requested between
    // those two points.
    Seconds(1.2);
    EXPECT_TRUE(BackInTheMenu());
    // The result screen held the time scale at 0; a menu entered without putting it back to 1
    // would stand still.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(ChapterManager::Instance().IsChapterFinished(ChapterManager::Instance().Chapters[1]));
  }
}

TEST_F(ChapterEndTest, AnEarlierChapterUnlocksTheNextOnceThenGoesStraightHome) {
  FinishThroughThePortal(0);
  EXPECT_TRUE(Shown("Chapter Unlock Panel"));
  // The finished chapter has index 0 and the unlocked one index 1, but the panel counts from one
  // and so shows 2.
  EXPECT_EQ(Text("Chapter Unlock Panel", "Chapter Number"), "2");
  Seconds(3.2);
  EXPECT_TRUE(BackInTheMenu());
  ChapterManager& cm = ChapterManager::Instance();
  EXPECT_TRUE(cm.IsChapterUnlocked(cm.Chapters[1]));

  // The first finish is already recorded, so this one shows neither panel, and BackInTheMenu
  // follows with no wait before it.
  FinishThroughThePortal(0);
  EXPECT_FALSE(Shown("Chapter Unlock Panel")) << "already finished before";
  EXPECT_FALSE(Shown("Coming Soon Panel"));
  EXPECT_TRUE(BackInTheMenu()) << "the menu load was requested at once";
}

TEST_F(LoserMenuTest, RetryAndHomeLoadTheirSceneAtTimeScaleOne) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"Retry Button", "GamePlay"}, Case{"Result Panel/Buttons/Home Button", "Menu"}}) {
    StartRun();
    // Retry loads GamePlay from GamePlay, so the scene's name cannot tell whether the load
    // happened. This reference turns false once the old run's manager is gone, which works for
    // both buttons.
    Ref<GameManager> ended(&gm());
    player().PlayerDeath();
    // This wait ends as soon as the panel is shown, while it is still fading in, which is the
    // moment the first, ineffective click needs.
    ASSERT_TRUE(StepUntil([&] { return Shown("Result Panel"); })) << c.button;
    Click(c.button);
    Step();
    EXPECT_TRUE(ended) << c.button << ": a press while the screen fades in does nothing";
    ASSERT_TRUE(StepUntil([&] { return TakesInput("Result Panel"); }, 60)) << c.button << ": once the fade is over";
    ASSERT_EQ(Time::timeScale(), 0);
    Click(c.button);
    EXPECT_TRUE(StepUntil([&] { return !ended; }, 10)) << c.button << ": the run's scene went";
    EXPECT_EQ(scene().name(), c.scene);
    EXPECT_EQ(Time::timeScale(), 1) << c.button;
  }
  EXPECT_FALSE(scene().FindObjectOfType<GameManager>(true)) << "home is the menu";
}

// Without the internet the leaderboard button keeps the run's screen and says
// so for two seconds; with it, the menu opens the leaderboard on arrival.
TEST_F(LoserMenuTest, TheLeaderboardButtonShowsTheNoConnectionNoticeHereOrGoesHome) {
  // Forces the connectivity answer for one scope and sets it back to -1 in the destructor, so an
  // ASSERT that returns early cannot leave the forced answer to later tests.
  struct Reachable {
    Reachable(int answer) { Http::ForceReachable(answer); }
    ~Reachable() { Http::ForceReachable(-1); }
  };
  auto PopupAlpha = [&] { return Object("Network Error Popup")->GetComponent<gui::CanvasGroup>()->alpha; };
  StartRun();
  ASSERT_TRUE(DieAndWaitForTheResult());
  ASSERT_TRUE(StepUntil([&] { return TakesInput("Result Panel"); }, 60));
  {
    Reachable offline(0);
    Click("Leaderboard Button");
    Step();
    EXPECT_TRUE(Shown("Network Error Popup"));
    EXPECT_FALSE(GameState::ActivateLeaderboardInMenu);
    // The notice fades in during the first second and holds until the third, so 1.5 s falls in the
    // hold at full alpha. The 3 s added below reach 4.5, past the end of the fade out at 4.
    Seconds(1.5);
    EXPECT_EQ(scene().name(), "GamePlay") << "the result stays";
    EXPECT_EQ(PopupAlpha(), 1);
    Seconds(3);
    EXPECT_EQ(PopupAlpha(), 0) << "a second's fade in, two seconds held, a second's fade out";
    EXPECT_TRUE(Shown("Retry Button"));
  }
  Reachable online(1);
  Click("Leaderboard Button");
  EXPECT_TRUE(StepUntil([&] { return scene().name() == "Menu"; }, 10));
  // The flag is static and would outlive this test, so it is cleared whether or not the menu has
  // used it.
  GameState::ActivateLeaderboardInMenu = false;
}

TEST_F(LoserMenuTest, AMissingWidgetIsAContentErrorNamingTheFileAndTheWidget) {
  const std::string file = Content::PathOf(LoserMenu::kTemplate, "templates");
  // The parent object Lost is taken out, yet the message must give the full path down to Value,
  // after the file and the name of the field that wanted it.
  std::string message = ErrorWithout<LoserMenu>("Result Panel/Figures/Lost");
  EXPECT_NE(message.find(file + ": lostCrystalNumberText: no object \"Result Panel/Figures/Lost/Value\""),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace rf::testing_menus
