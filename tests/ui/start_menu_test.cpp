// The start menu: which chapters get an entry and which can be played, what
// a first-time player may press, the leaderboard's way in from the result
// menu, the panels' Back key, the quit question, and starting a run.
#include "ui/start_menu.h"

#include <functional>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "menu_fixture.h"
#include "platform/display.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "ui/chapter_theme_view.h"

namespace rf::testing_menu {
namespace {

class StartMenuTest : public MenuTest {
 protected:
  StartMenu& menu() { return *scene().FindObjectOfType<StartMenu>(true); }
  std::string Caption(GameObject& button) {
    auto* l = button.Find("Label")->GetComponent<gui::Label>();
    return l->text;
  }
  gui::Button& ButtonNamed(const std::string& name) { return *Find(name)->GetComponent<gui::Button>(); }
};

TEST_F(StartMenuTest, ATestChapterHasNoEntryButAsTheFirstChapterIsStillSelected) {
  SetChapters(Json::array({ShippedChapter("Trial", "Trial Grounds", true), ShippedChapter("Coast", "Ember Coast")}));
  FirstLaunch();
  LoadMenu();
  const auto& entries = menu().chapterButtons();
  ASSERT_EQ(entries.size(), 2u) << "the playable chapter and the coming-soon entry";
  EXPECT_EQ(Caption(*entries[0]), "Ember Coast");
  EXPECT_EQ(Caption(*entries[1]), "More chapters soon");
  ASSERT_NE(menu().currentChapter, nullptr);
  EXPECT_EQ(menu().currentChapter->name, "Trial");
  EXPECT_EQ(Find("Chapter Title")->GetComponent<gui::Label>()->text, "Trial Grounds");
  EXPECT_TRUE(menu().StartChapter()->interactable) << "the first chapter is always playable";
}

TEST_F(StartMenuTest, ALockedChapterShowsTheLockAndCannotBeStartedButSelectsChapterPlay) {
  SetChapters(Json::array({ShippedChapter("One", "First"), ShippedChapter("Two", "Second")}));
  FirstLaunch();
  PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  LoadMenu();
  ButtonNamed("Start Button").Click();
  menu().OnClickInfinityWar();
  ASSERT_EQ(PlayerPrefs::GetInt(prefs::kInfinityWarModSelected), 1);
  EXPECT_TRUE(Shown("Infinity War Info Button"));
  menu().chapterButtons()[1]->GetComponent<gui::Button>()->Click();
  EXPECT_EQ(menu().currentChapter->name, "Two");
  EXPECT_TRUE(Shown("Lock Icon"));
  EXPECT_FALSE(Shown("Play Icon"));
  EXPECT_FALSE(Shown("Infinity War Info Button"));
  EXPECT_FALSE(menu().StartChapter()->interactable);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kInfinityWarModSelected), 0) << "selecting an entry selects its mode";
  menu().StartChapter()->Click();
  menu().OnClickStartChapter();
  Step(120);
  EXPECT_EQ(scene().name(), "Menu") << "a locked chapter never starts";

  PlayerPrefs::SetInt(std::string("One") + prefs::kChapterFinished, 1);
  menu().chapterButtons()[1]->GetComponent<gui::Button>()->Click();
  EXPECT_TRUE(Shown("Play Icon"));
  EXPECT_TRUE(menu().StartChapter()->interactable) << "finishing chapter one unlocks chapter two";
}

TEST_F(StartMenuTest, StartingAChapterStoresItAndLoadsTheGameplayScene) {
  SetChapters(Json::array({ShippedChapter("One", "First"), ShippedChapter("Two", "Second")}));
  FirstLaunch();
  PlayerPrefs::SetInt(std::string("One") + prefs::kChapterFinished, 1);
  PlayerPrefs::SetInt(prefs::kCurrentChapter, 0);
  LoadMenu();
  ButtonNamed("Start Button").Click();
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(Shown("Chapter Panel"));
  EXPECT_FALSE(Shown("Start Panel"));
  menu().chapterButtons()[1]->GetComponent<gui::Button>()->Click();
  menu().StartChapter()->Click();
  menu().StartChapter()->Click();  // a second press while the run starts changes nothing
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCurrentChapter), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kInfinityWarModSelected), 0);
  Step(30);
  EXPECT_EQ(scene().name(), "Menu") << "the start animation plays first (startAnimeDuration)";
  for (int i = 0; i < 120 && scene().name() != "GamePlay"; ++i) Step();
  EXPECT_EQ(scene().name(), "GamePlay");
}

// Each shipped chapter, and the endless mode, shows its own picture on the
// chapter panel; selecting another replaces it.
TEST_F(StartMenuTest, EveryChapterShowsItsOwnThemeAndOnlyThatOne) {
  FirstLaunch();
  PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  LoadMenu();
  ButtonNamed("Start Button").Click();
  ASSERT_TRUE(WaitForTheSwitch());
  auto shown = [&] {
    std::vector<ChapterThemeView*> views;
    Find("Chapter Theme")->GetComponentsInChildren<ChapterThemeView>(views, true);
    std::vector<std::string> themes;
    for (auto* v : views) themes.push_back(v->theme);
    return themes;
  };
  const char* expected[] = {"coast", "hollow", "spire"};
  for (size_t i = 0; i < 3; ++i) {
    menu().chapterButtons()[i]->GetComponent<gui::Button>()->Click();
    Step();
    EXPECT_EQ(shown(), std::vector<std::string>{expected[i]}) << menu().currentChapter->name;
  }
  menu().OnClickInfinityWar();
  Step();
  EXPECT_EQ(shown(), std::vector<std::string>{"endless"});
}

TEST_F(StartMenuTest, AFreshProfileLocksTheMainEntriesUntilTheFirstRunsTutorial) {
  struct Case {
    bool tutorialPassed;
    bool unlocked;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.tutorialPassed ? "tutorial passed" : "fresh profile");
    PlayerPrefs::DeleteAll();
    FirstLaunch();
    if (c.tutorialPassed) PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    LoadMenu();
    EXPECT_EQ(ButtonNamed("Options Button").interactable, c.unlocked);
    EXPECT_EQ(ButtonNamed("Gun Shop Button").interactable, c.unlocked);
    EXPECT_TRUE(ButtonNamed("Start Button").interactable) << "starting a run is always possible";
    Color icon = Find("Options Icon")->GetComponent<gui::Image>()->color;
    EXPECT_EQ(icon == menu().iconDeactiveColor, !c.unlocked);
    menu().OnClickInfinityWar();
    EXPECT_EQ(menu().StartChapter()->interactable, c.unlocked) << "the endless mode waits for the tutorial too";
    EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kMenuTutorialPassed)) << "no tutorial presenter: the flag stays unset";
  }
}

TEST_F(StartMenuTest, OnlyScreensThatExistGetTheirButtonAndTheCountersShowTheBank) {
  FirstLaunch();
  PlayerPrefs::SetInt(prefs::kCrystalNumber, 345);
  PlayerPrefs::SetInt(prefs::kCrystalFlowerNumber, 12);
  LoadMenu();
  EXPECT_TRUE(Shown("Options Button"));
  EXPECT_TRUE(Shown("Gun Shop Button"));
  for (const char* there : {"Talents Button", "Collection Button", "Free Crystals Button", "Leaderboard Button"})
    EXPECT_TRUE(Shown(there)) << there;
  EXPECT_EQ(Shown("Quit Button"), !Display::IsPhone());
  EXPECT_EQ(Find("Crystal Count")->GetComponent<gui::Label>()->text, "345");
  EXPECT_EQ(Find("Flower Count")->GetComponent<gui::Label>()->text, "12");
}

TEST_F(StartMenuTest, TheLeaderboardRequestFromTheResultMenuOpensItOnce) {
  // A menu with a register screen standing in for the one to come.
  engine.RegisterScene("Menu With Register", [this](Scene& s) {
    engine.FindSceneBuilder("Menu")->operator()(s);
    GameObject* panel = s.CreateObject("Register Panel");
    panel->SetActive(false);
  });
  FirstLaunch();
  PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  GameState::ActivateLeaderboardInMenu = true;
  LoadMenu("Menu With Register");
  EXPECT_TRUE(Shown("Register Panel"));
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(Shown("Register Panel"));
  EXPECT_FALSE(Shown("Start Panel"));
  EXPECT_FALSE(GameState::ActivateLeaderboardInMenu);
  EXPECT_TRUE(Find("Leaderboard Button")->activeSelf()) << "its screen exists now";
  LoadMenu("Menu With Register");
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_FALSE(Shown("Register Panel")) << "a later return opens the start panel";
  EXPECT_TRUE(Shown("Start Panel"));
}

TEST_F(StartMenuTest, BackLeavesTheChapterPanelAndOnTheStartPanelAsksToQuit) {
  FirstLaunch();
  LoadMenu();
  ASSERT_TRUE(WaitForTheSwitch());
  ButtonNamed("Start Button").Click();
  ASSERT_TRUE(WaitForTheSwitch());
  ASSERT_TRUE(Shown("Chapter Panel"));
  ASSERT_FALSE(Shown("Start Panel"));
  Press(Key::Back);
  EXPECT_TRUE(TakesInput("Start Panel"));
  EXPECT_FALSE(TakesInput("Chapter Panel")) << "the chapter panel fades out";
  EXPECT_FALSE(Shown("Quit Panel")) << "the press that closed the chapter panel does not also ask to quit";
  // A second press before the fade is over is the start panel's: it asks to quit.
  Press(Key::Back);
  EXPECT_EQ(Shown("Quit Panel"), !Display::IsPhone());
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_FALSE(Shown("Chapter Panel"));
  Press(Key::Back);
  EXPECT_FALSE(Shown("Quit Panel")) << "Back again stays in the game";
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_FALSE(engine.input().quitRequested);
}

TEST_F(StartMenuTest, TheQuitQuestionAnswersTheKeysAndTheMouse) {
  if (Display::IsPhone()) GTEST_SKIP() << "a phone has no quit question";
  struct Case {
    const char* what;
    bool yes;
    std::function<void()> answer;
  };
  const Case cases[] = {
      {"Enter on No, where the focus starts", false, [this] { Press(Key::Confirm); }},
      {"left to Yes, then Enter", true,
       [this] {
         Press(Key::MoveLeft);
         Press(Key::Confirm);
       }},
      {"the mouse on No", false, [this] { MouseClick("Quit No"); }},
      {"the mouse on Yes", true, [this] { MouseClick("Quit Yes"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstLaunch();
    LoadMenu();
    ASSERT_TRUE(WaitForTheSwitch());
    engine.input().quitRequested = false;
    Press(Key::Back);
    ASSERT_TRUE(TakesInput("Quit Panel"));
    c.answer();
    EXPECT_EQ(engine.input().quitRequested, c.yes);
    if (!c.yes) {
      EXPECT_FALSE(Shown("Quit Panel"));
      EXPECT_TRUE(TakesInput("Start Panel"));
      Press(Key::Back);
      EXPECT_TRUE(Shown("Quit Panel")) << "asked again";
    }
  }
  engine.input().quitRequested = false;
}

TEST_F(StartMenuTest, ATemplateWithoutAPanelTheMenuNeedsIsAContentError) {
  Json shipped = Json::parse(Content::Load("Start Menu", "templates").Dump());
  shipped["name"] = "Broken Menu";
  for (auto& c : shipped["components"])
    if (c["type"] == "StartMenu") c["chapterPanel"] = "No Such Panel";
  Templates::Register("Broken Menu", Content::Value::Parse(shipped.dump()), "content/templates/broken_menu.json");
  FirstLaunch();
  Templates::Instantiate("Broken Menu", {0, 0}, 0, nullptr, &scene());
  try {
    Step();
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("broken_menu.json: StartMenu.chapterPanel: no object \"No Such Panel\""),
              std::string::npos)
        << e.what();
  }
}

// On a wide phone, the desktop window and a squarer tablet, no two of the
// start panel's buttons (the store links included) lie over each other.
TEST_F(StartMenuTest, TheStartPanelsButtonsNeverOverlapAtAnyScreenShape) {
  PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
  FirstLaunch();
  LoadMenu();
  GameObject* panel = Find("Start Panel");
  GameObject* links = Find("Store Links");
  ASSERT_NE(panel, nullptr);
  struct Shape {
    int width, height;
  };
  for (Shape shape : {Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768}}) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    Screen::SetSize(shape.width, shape.height);
    gui::LayoutAll(engine, shape.width, shape.height);
    std::vector<gui::Button*> shown;
    for (gui::Button* b : scene().FindObjectsOfType<gui::Button>())
      if (b->gameObject().activeInHierarchy() &&
          (b->gameObject().IsDescendantOf(panel) || (links && b->gameObject().IsDescendantOf(links))))
        shown.push_back(b);
    ASSERT_GE(shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i]->screenRect().Overlaps(shown[j]->screenRect()))
            << shown[i]->gameObject().name() << " and " << shown[j]->gameObject().name();
  }
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace rf::testing_menu
