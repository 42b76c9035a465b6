#pragma once
// The menu's tests: a real engine with the game's registrations, a real
// preference file in a folder of the test's own, the first-launch set-up as
// the game runs it, and a way to give the menu a small chapter catalogue
// (whose texts go into the test's own copy of the content).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "run/chapter_manager.h"
#include "support/content_copy.h"
#include "support/mouse_click.h"
#include "support/test_folder.h"
#include "ui/game_state.h"
#include "ui/ui_effects.h"

namespace rf::testing_menu {

using Json = nlohmann::json;

// A chapter of the shipped catalogue's first chapter's stages, under another name.
inline Json ShippedChapter(const std::string& name, const std::string& shown, bool test = false) {
  Json shipped = Json::parse(Content::Load("Chapter Manager").Dump());
  Json c = shipped["Chapters"][0];
  c["name"] = name;
  c["PersianName"] = shown;
  c["TestChapter"] = test;
  return c;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::TestFolder("menu-");
    OpenStore();
    app::RegisterGame(engine);
    ChapterManager::SetInstance(nullptr);
    GameState::ActivateLeaderboardInMenu = false;
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    engine.LoadScene("Demo");  // the menu's objects go while the store is still there
    ChapterManager::SetInstance(nullptr);
    GameState::ActivateLeaderboardInMenu = false;
    PlayerPrefs::SetStore(nullptr);
  }

  std::string StorePath() const { return (dir_ / "prefs.sqlite").string(); }
  // Closes the store and opens the file again (as a restart of the game does).
  void OpenStore() {
    PlayerPrefs::SetStore(nullptr);
    prefs_.reset();
    prefs_ = PrefStore::Open(StorePath());
    PlayerPrefs::SetStore(prefs_.get());
  }
  // The game's first-launch set-up, as at start-up.
  void FirstLaunch() { Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene()); }

  void SetChapters(const Json& chapters) {
    Json shipped = Json::parse(Content::Load("Chapter Manager").Dump());
    shipped["Chapters"] = chapters;
    shipped = content_.TakeTexts(shipped);
    ChapterManager::SetInstance(ChapterManager::FromJson(Content::Value::Parse(shipped.dump()), "test catalogue"));
  }

  // Loads the menu and runs its first frame.
  void LoadMenu(const std::string& scene = "Menu") {
    ASSERT_TRUE(engine.LoadScene(scene));
    Step();
  }
  Scene& scene() { return engine.activeScene(); }
  GameObject* Find(const std::string& name) { return scene().Find(name, true); }
  bool Shown(const std::string& name) {
    GameObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }
  // Presses a key for one frame.
  void Press(Key k) {
    engine.input().SetKey(k, true);
    Step();
    engine.input().SetKey(k, false);
    Step();
  }
  // Waits (up to a second) for the panel switch in progress to end, as a player waits for the fade.
  bool WaitForTheSwitch() {
    PanelTransition& fades = PanelTransition::Of(scene());
    for (int i = 0; i < 60 && fades.switching(); ++i) Step();
    return !fades.switching();
  }
  // Shown, and its fading panel takes the pointer and the keys.
  bool TakesInput(const std::string& name) {
    GameObject* o = Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    for (GameObject* at = o; at; at = at->parent())
      if (auto* g = at->GetComponent<gui::CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return false;
    return true;
  }
  // The mouse pressed and let go over the middle of the widget on `name`, a frame each.
  void MouseClick(const std::string& name) {
    SCOPED_TRACE(name);
    testing_support::MouseClick(engine, Find(name));
  }

  testing::ContentCopy content_{testing_support::TestFolder("menu-content-")};
  std::filesystem::path dir_;
  std::unique_ptr<PrefStore> prefs_;
  Engine engine{5};
};

}  // namespace rf::testing_menu
