#pragma once
// The real "GamePlay" scene (the player, the HUD, the pause menu and the
// result screen) on a real preference file in the test's own folder, with
// a catalogue of two quiet chapters (no enemies come), a "Menu" scene to go
// home to, and helpers to press keys, end the run and read the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "common/pref_keys.h"
#include "platform/content.h"
#include "platform/content_value.h"
#include "platform/engine.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "player/player.h"
#include "player/upgrade_manager.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "support/content_copy.h"
#include "support/frame_steps.h"
#include "support/test_folder.h"
#include "ui/loser_menu.h"
#include "ui/pause_menu.h"

namespace rf::testing_menus {

class RunMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::TestFolder("menus-");
    store_ = PrefStore::Open((dir_ / "prefs.sqlite").string());
    PlayerPrefs::SetStore(store_.get());
    app::RegisterGame(engine);
    engine.RegisterScene("Menu", [](Scene& s) { s.CreateObject("Menu Marker"); });
    UpgradeManager::SetInstance(nullptr);
    UseChapters(2);
    Screen::SetSize(1280, 720);
    Time::SetTimeScale(1);
    // The player has played the first run (its opening is over) and seen
    // the menu once: a run goes straight into play and its end shows the result.
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
  }
  void TearDown() override {
    engine.LoadScene("Demo");  // the run's objects go while the store is still there
    ChapterManager::SetInstance(nullptr);
    UpgradeManager::SetInstance(nullptr);
    PlayerPrefs::SetStore(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  // `count` chapters of one long stage in which no enemy comes.
  void UseChapters(int count) {
    std::string chapters;
    for (int i = 0; i < count; ++i) {
      if (i) chapters += ",";
      chapters += R"({"name": "Chapter )" + std::to_string(i + 1) +
                  R"(", "PersianName": "x", "stages": [ {"name": "s", "SpawnArrangments": [
                       {"name": "a", "Duration": 600, "ActiveEnemies": [], "InitSpawnDelay": 600,
                        "targetDelayEndOfArrange": 1} ]} ]})";
    }
    std::string pool =
        R"([ {"name": "e", "SpawnArrangments": [ {"name": "a", "Duration": 600, "ActiveEnemies": []} ]} ])";
    std::string json = R"({"Chapters": [)" + chapters + R"(], "InfinityWarSection": {"EasyStages": )" + pool +
                       R"(, "NormalStages": )" + pool + R"(, "HardStages": )" + pool + R"(, "NightmareStages": )" +
                       pool + "}}";
    ChapterManager::SetInstance(
        ChapterManager::FromJson(Content::Value::Parse(content_.TakeTexts(json)), "test chapters"));
  }

  // Loads the gameplay scene and lets the run open.
  void StartRun() {
    engine.LoadScene("GamePlay");
    Step(10);
  }

  void Step(int frames = 1) { testing_support::Step(engine, frames); }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Steps until `done` holds, at most `maxFrames`; false when it never did.
  template <class F>
  bool StepUntil(F done, int maxFrames = 600) {
    return testing_support::StepUntil(engine, done, maxFrames);
  }
  // Holds a key for one frame, then lets it go for one.
  void Press(Key k) {
    engine.input().SetKey(k, true);
    Step();
    engine.input().SetKey(k, false);
    Step();
  }

  Scene& scene() { return engine.activeScene(); }
  GameManager& gm() { return *scene().FindObjectOfType<GameManager>(true); }
  Player& player() { return *scene().FindObjectOfType<Player>(true); }
  PauseMenu& pauseMenu() { return *scene().FindObjectOfType<PauseMenu>(true); }
  LoserMenu& loserMenu() { return *scene().FindObjectOfType<LoserMenu>(true); }
  // An object by its name, or by a path of names from an object found by its name ("Details/Content").
  GameObject* Object(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* o = scene().Find(path.substr(0, slash), true);
    return o && slash != std::string::npos ? o->Find(path.substr(slash + 1)) : o;
  }
  bool Shown(const std::string& name) {
    GameObject* o = Object(name);
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& labelObject, const char* child = "Value") {
    GameObject* o = Object(labelObject);
    GameObject* c = o ? o->Find(child) : nullptr;
    auto* l = c ? c->GetComponent<gui::Label>() : nullptr;
    return l ? l->text : "<no label " + labelObject + "/" + child + ">";
  }
  void Click(const std::string& buttonObject) {
    GameObject* o = Object(buttonObject);
    ASSERT_NE(o, nullptr) << buttonObject;
    o->GetComponent<gui::Button>()->Click();
  }
  // Shown, and its fading panel takes the pointer and the keys (its fade in is over).
  bool TakesInput(const std::string& name) {
    GameObject* o = Object(name);
    if (!o || !o->activeInHierarchy()) return false;
    for (GameObject* at = o; at; at = at->parent())
      if (auto* g = at->GetComponent<gui::CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return false;
    return true;
  }
  // The run ends by the player's death; true once the result screen has
  // faded in and takes input, as a player waits for it.
  bool DieAndWaitForTheResult() {
    player().PlayerDeath();
    return StepUntil([&] { return TakesInput("Result Panel"); }, 600);
  }
  int Banked() { return PlayerPrefs::GetInt(prefs::kCrystalNumber); }

  // The message of the content error that the menu `Menu` (made from its
  // shipped template with the object at `path` renamed) gives when it
  // looks for its widgets; "" when there is none. The shipped template is
  // put back afterwards.
  template <class Menu>
  std::string ErrorWithout(const std::string& path) {
    const std::string name = Menu::kTemplate;
    const Content::Value shipped = Content::Load(name, "templates");
    Content::Value broken = shipped;
    Content::Value* node = &broken;
    for (size_t start = 0; start <= path.size();) {
      size_t slash = std::min(path.find('/', start), path.size());
      std::string part = path.substr(start, slash - start);
      Content::Value& children = (*node)["children"];
      Content::Value* next = nullptr;
      for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"].AsString() == part) next = &children[i];
      if (!next) return "<the template has no " + path + ">";
      node = next;
      start = slash + 1;
    }
    (*node)["name"] = "Renamed";
    Templates::Register(name, broken, Content::PathOf(name, "templates"));
    std::string message;
    GameObject* o = Templates::Instantiate(name, {0, 0}, 0, nullptr, &scene());
    try {
      o->GetComponent<Menu>()->FadeIn(1, 1);
    } catch (const ContentError& e) {
      message = e.what();
    }
    Destroy(o);
    Templates::Register(name, shipped, Content::PathOf(name, "templates"));
    return message;
  }

  testing::ContentCopy content_{testing_support::TestFolder("run-menus-content-")};
  Engine engine{5};

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PrefStore> store_;
};

}  // namespace rf::testing_menus
