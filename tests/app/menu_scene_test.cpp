// The menu scene: the game starts there, it is built from the shipped
// content with the start panel in front, a warm menu frame allocates
// nothing, and pressing Confirm on the start panel and again on the chapter
// panel starts a run of the first chapter once keyboard focus works.
#include "app/menu_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.h"
#include "common/pref_keys.h"
#include "platform/gui.h"
#include "platform/gui_focus.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "run/chapter_manager.h"
#include "support/run_command.h"
#include "ui/start_menu.h"
#include "warm_frames.h"

namespace rf::testing_app {
namespace {

TEST(MenuScene, TheGameStartsAtTheMenu) {
  std::string dir = std::string(RINGFIRE_TEST_TMP) + "/menu-first-scene";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto [code, out] = testing_support::RunCommand(std::string(RINGFIRE_BINARY) + " --headless --data-dir " + dir +
                                                 " --frames 30 --summary 2>&1");
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("\"scene\":\"Menu\""), std::string::npos) << out;
}

// An object of that name anywhere below `root`.
GameObject* Below(GameObject& root, const std::string& name) {
  for (GameObject* c : root.children()) {
    if (c->name() == name) return c;
    if (GameObject* deeper = Below(*c, name)) return deeper;
  }
  return nullptr;
}

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetStore(prefs_.get());
    app::RegisterGame(engine);
    ChapterManager::SetInstance(nullptr);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene());
    engine.LoadScene("Menu");
    engine.Frame(1.0 / 60);
  }
  void TearDown() override {
    engine.LoadScene("Demo");
    PlayerPrefs::SetStore(nullptr);
  }
  bool Shown(const char* name) {
    GameObject* o = engine.activeScene().Find(name, true);
    return o && o->activeInHierarchy();
  }
  std::unique_ptr<PrefStore> prefs_ = PrefStore::InMemory();
  Engine engine{3};
};

TEST_F(MenuSceneTest, TheShippedMenuShowsTheStartPanelOverTheBackdrop) {
  Scene& s = engine.activeScene();
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_FALSE(Shown("Chapter Panel"));
  EXPECT_FALSE(Shown("Options Panel"));
  EXPECT_NE(s.FindObjectOfType<app::MenuBackdrop>(), nullptr);
  EXPECT_NE(s.FindObjectOfType<StartMenu>(), nullptr);
  // Each screen names the control a keyboard or gamepad player starts on.
  for (const char* panel : {"Start Panel", "Chapter Panel", "Options Panel", "Quit Panel"}) {
    auto* scope = s.Find(panel, true)->GetComponent<gui::FocusScope>();
    ASSERT_NE(scope, nullptr) << panel;
    EXPECT_NE(Below(*s.Find(panel, true), scope->defaultSelected), nullptr) << panel << ": " << scope->defaultSelected;
  }
  EXPECT_EQ(s.Find("Start Panel", true)->GetComponent<gui::FocusScope>()->defaultSelected, "Start Button");
  EXPECT_EQ(s.Find("Chapter Panel", true)->GetComponent<gui::FocusScope>()->defaultSelected, "Start Chapter Button");
}

TEST_F(MenuSceneTest, AWarmMenuFrameAllocatesNothing) {
  WarmCount r = CountWarmFrames(engine, 120, 120);
  EXPECT_EQ(r.allocations, 0) << r.framesWithAny << " of " << r.framesCounted << " frames allocated:\n" << r.traces;
}

// Waits for the toolkit's keyboard focus: until it moves to the default
// button, Confirm clicks nothing.
TEST_F(MenuSceneTest, ConfirmOnTheStartPanelThenOnTheChapterPanelStartsTheFirstChapter) {
  engine.Frame(1.0 / 60);
  ASSERT_NE(gui::KeyFocus(engine), nullptr) << "the start panel focuses its start button";
  auto confirm = [&] {
    engine.input().SetKey(Key::Confirm, true);
    engine.Frame(1.0 / 60);
    engine.input().SetKey(Key::Confirm, false);
    engine.Frame(1.0 / 60);
  };
  confirm();
  ASSERT_TRUE(Shown("Chapter Panel"));
  confirm();
  for (int i = 0; i < 180 && engine.activeScene().name() != "GamePlay"; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.activeScene().name(), "GamePlay");
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCurrentChapter), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kInfinityWarModSelected), 0);
}

}  // namespace
}  // namespace rf::testing_app
