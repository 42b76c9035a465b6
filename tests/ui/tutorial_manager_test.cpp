// The tutorial window in the menu scene as the game builds it, against a
// real preference file: the paging buttons page by page, every page list
// through to its end with the keys, the aim choice written and shown on the
// settings screen, and the time scale handed back once.
#include "ui/tutorial_manager.h"

#include "common/pref_keys.h"
#include "common/texts.h"
#include "menu_fixture.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "ui/options.h"

namespace rf {
namespace {

using testing_menu::MenuTest;

class TutorialTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    FirstLaunch();
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);  // the menu's own pages stay away
    LoadMenu();
  }
  TutorialManager& Window() {
    TutorialManager* tm = TutorialManager::Instance.get();
    EXPECT_NE(tm, nullptr);
    return *tm;
  }
  bool ButtonShown(const char* name) { return Shown(name); }
};

TEST_F(TutorialTest, TheButtonsOfEachPage) {
  const std::vector<TutorialAnime>& pages = Window().elemantryTutorial;
  ASSERT_GE(pages.size(), 3u);
  Window().StartTutorials("elemantryTutorial", [] {});
  Step(30);
  int last = static_cast<int>(pages.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    EXPECT_EQ(Window().CurrentIndex(), i);
    EXPECT_EQ(ButtonShown("Pervious Button"), i > 0);
    EXPECT_EQ(ButtonShown("Next Button"), i < last);
    EXPECT_EQ(ButtonShown("Finish Button"), i == last);
    EXPECT_EQ(Window().picture->number, pages[i].TutorialAnimeNumber);
    EXPECT_EQ(Find("Tutorial Name")->GetComponent<gui::Label>()->text, texts::Get(pages[i].TutorialAnimeName));
    if (i < last) MouseClick("Next Button");
  }
  MouseClick("Pervious Button");
  EXPECT_EQ(Window().CurrentIndex(), last - 1);
}

// Confirm alone (a keyboard's Enter, a gamepad's A) goes through every page
// list to its finish; the window stays up until FadePanel.
TEST_F(TutorialTest, TheKeysGoThroughEveryPageListToItsFinish) {
  for (const char* list : {"elemantryTutorial", "menuTutorial", "restShopTutorial"}) {
    SCOPED_TRACE(list);
    int finished = 0;
    Window().StartTutorials(list, [&] { ++finished; });
    Step(30);
    for (size_t i = 0; i < Window().Pages(list)->size() && finished == 0; ++i) {
      Press(Key::Confirm);
      Step(2);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Window().picture->number, 0) << "the picture stops at the finish";
    EXPECT_TRUE(Shown("Tutorial Panel")) << "up until FadePanel";
    Window().FadePanel();
    Step(30);
    EXPECT_FALSE(Shown("Tutorial Panel"));
  }
}

TEST_F(TutorialTest, ChoosingManualAimWritesZeroAndTheSettingsToggleShowsOff) {
  PlayerPrefs::SetInt(prefs::kAutoAimActivation, 1);
  auto* options = scene().FindObjectOfType<Options>(true);
  ASSERT_NE(options, nullptr);
  options->Initialize();
  auto* toggle = Find("Auto Aim Toggle")->GetComponent<gui::Toggle>();
  ASSERT_TRUE(toggle->isOn());
  int finished = 0;
  Window().StartAimTypeSection([&] { ++finished; });
  Step(30);
  EXPECT_TRUE(Shown("Aim Type Section"));
  EXPECT_FALSE(Shown("Animation Section"));
  MouseClick("Manual Aim Button");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kAutoAimActivation), 0);
  EXPECT_FALSE(toggle->isOn());
  // And back: auto-aim by the keys (the focus is on the current choice, moved right).
  Window().StartAimTypeSection([&] { ++finished; });
  Step(30);
  Press(Key::MoveLeft);
  Press(Key::Confirm);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kAutoAimActivation), 1);
  EXPECT_TRUE(toggle->isOn());
}

// Pages chained into the aim choice from their finish action, as the first
// run does: the game stays stopped between them and gets its time back once.
TEST_F(TutorialTest, TheTimeScaleComesBackOnceAfterAChainedAimChoice) {
  Time::SetTimeScale(1);
  int ends = 0;
  float betweenParts = -1;
  Window().StartTutorials("menuTutorial", [&] {
    ++ends;
    Window().StartAimTypeSection([&] {
      ++ends;
      Window().FadePanel();
    });
    betweenParts = Time::timeScale();
  });
  Step(30);
  EXPECT_EQ(Time::timeScale(), 0);
  for (int i = 0; i < 4 && ends == 0; ++i) Press(Key::Confirm);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(betweenParts, 0) << "the aim choice holds the game";
  Step(10);
  EXPECT_EQ(Time::timeScale(), 0);
  MouseClick("Auto Aim Button");
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(TimeHold::Count(), 0);
  ASSERT_TRUE(engine.LoadScene("Demo"));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TutorialTest, LeavingTheSceneWhilePagesShowHandsTheTimeBack) {
  Time::SetTimeScale(1);
  Window().StartTutorials("elemantryTutorial", [] {});
  Step(5);
  ASSERT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(engine.LoadScene("Demo"));
  Step();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(TimeHold::Count(), 0);
}

}  // namespace
}  // namespace rf
