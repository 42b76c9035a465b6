// The loop a player lives in, driven by keys alone on the shipped game:
// the start menu, a chapter, the run, pause, abandon, the result screen,
// retry, another run, and home again; on a real save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/game.h"
#include "common/pref_keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "run/scene_loader.h"
#include "support/frame_steps.h"

namespace rf::testing_app {
namespace {

class RunLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::string(RINGFIRE_TEST_TMP) + "/run-loop";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    prefs_ = PrefStore::Open(dir_ + "/prefs.sqlite");
    PlayerPrefs::SetStore(prefs_.get());
    app::RegisterGame(engine_);
    ChapterManager::SetInstance(nullptr);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine_.activeScene());
    Templates::Instantiate("Scene Loader", {0, 0}, 0, nullptr, &engine_.persistentScene());
    // A returning player: the first run's tutorial and the menu's are behind them,
    // so a run's end shows the result screen.
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    engine_.LoadScene("Menu");
    Frames(30);
  }
  void TearDown() override {
    engine_.LoadScene("Demo");
    PlayerPrefs::SetStore(nullptr);
  }

  void Frames(int n) { testing_support::Step(engine_, n); }
  // A press and a release, then a moment for the screen to answer.
  void Tap(Key key) {
    engine_.input().SetKey(key, true);
    Frames(1);
    engine_.input().SetKey(key, false);
    Frames(20);
  }
  // Plays frames until `done` (at most `seconds` of real time); false when it never came.
  bool Until(const std::function<bool()>& done, double seconds) {
    return testing_support::StepUntil(engine_, done, static_cast<int>(seconds * 60));
  }
  bool Shown(const char* name) {
    GameObject* o = engine_.activeScene().Find(name, true);
    return o && o->activeInHierarchy();
  }
  GameManager* Run() { return engine_.activeScene().FindObjectOfType<GameManager>(); }
  // In a run, with the loading screen gone.
  bool Playing(int runs) {
    return engine_.activeScene().name() == "GamePlay" && GameManager::runsStarted == runs &&
           !(SceneLoader::Instance && SceneLoader::Instance->loading());
  }
  // Pause, then the abandon button (right of resume), then the result screen.
  void PauseAndAbandon() {
    Tap(Key::Pause);
    ASSERT_TRUE(Shown("Pause Panel"));
    EXPECT_EQ(Time::timeScale(), 0) << "paused";
    Tap(Key::MoveRight);
    Tap(Key::Confirm);
    ASSERT_TRUE(Until([&] { return Shown("Result Panel"); }, 10)) << "abandoning ends the run as a death";
    Frames(240);  // the figures count up
  }

  std::string dir_;
  std::unique_ptr<PrefStore> prefs_;
  Engine engine_{5};
};

TEST_F(RunLoop, MenuChapterRunPauseAbandonResultRetryRunHomeWithKeysAlone) {
  int runs = GameManager::runsStarted;
  ASSERT_TRUE(Shown("Start Panel"));
  Tap(Key::Confirm);
  ASSERT_TRUE(Shown("Chapter Panel")) << "Confirm on the start panel opens the chapters";
  Tap(Key::Confirm);
  ASSERT_TRUE(Until([&] { return Playing(runs + 1); }, 15)) << "Confirm on the chapter panel starts a run";
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCurrentChapter), 0);
  Frames(180);
  ASSERT_NO_FATAL_FAILURE(PauseAndAbandon());
  EXPECT_TRUE(Run()->runEnded);

  Tap(Key::Confirm);  // the result screen opens on "try again"
  ASSERT_TRUE(Until([&] { return Playing(runs + 2); }, 15)) << "retry starts a new run";
  EXPECT_FALSE(Shown("Result Panel"));
  EXPECT_EQ(Time::timeScale(), 1);
  Frames(120);
  ASSERT_NO_FATAL_FAILURE(PauseAndAbandon());

  Tap(Key::MoveRight);  // "home", right of "try again"
  Tap(Key::Confirm);
  ASSERT_TRUE(Until([&] { return engine_.activeScene().name() == "Menu"; }, 15)) << "home goes to the menu";
  EXPECT_TRUE(Until([&] { return Shown("Start Panel"); }, 5));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(GameManager::runsStarted, runs + 2);
}

}  // namespace
}  // namespace rf::testing_app
