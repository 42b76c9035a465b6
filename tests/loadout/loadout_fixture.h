#pragma once
// The real "GamePlay" scene (player, HUD, item panels, pause menu) on a real
// preference file in the test's own folder, with one quiet chapter (no enemy
// comes). Memoricalls are the program's own objects: each test names its
// own ids (Memo) and can make them record when they start and stop (a
// recording kind, registered before the id is first used).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "common/memoricall.h"
#include "common/pref_keys.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "loadout/weapon_holder_item.h"
#include "platform/collider.h"
#include "platform/content_value.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/upgrade_manager.h"
#include "run/chapter_manager.h"
#include "run/run_opening.h"
#include "support/content_copy.h"
#include "support/frame_steps.h"
#include "support/test_folder.h"

namespace rf::testing_loadout {

// What recording memoricalls did, in order (cleared for each test).
inline std::vector<std::string>& MemoLog() {
  static std::vector<std::string> log;
  return log;
}

// A memoricall that writes "+id" when it starts and "-id" when it stops.
class RecordingMemoricall : public Memoricall {
 public:
  void OnMemoricallActivate() override {
    Memoricall::OnMemoricallActivate();
    MemoLog().push_back("+" + MemoricallId);
  }
  void OnMemoricallDeactivate() override { MemoLog().push_back("-" + MemoricallId); }
};

// A dialogue player that keeps the dialogue until the test ends it.
class HeldDialogue : public Component, public IDialogueManager {
  RF_COMPONENT(HeldDialogue)
 public:
  std::vector<std::vector<std::string>> played;
  Then pending;
  void SetDialogs(const std::vector<std::string>& dialogs, bool, Then then) override {
    played.push_back(dialogs);
    pending = std::move(then);
  }
  void PlayChapterOpeningDialogs(int, Then then) override { then(); }
  void Finish() {
    Then then = std::move(pending);
    pending = nullptr;
    if (then) then();
  }
};

class LoadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::TestFolder("loadout-");
    name_ = dir_.filename().string();
    store_ = PrefStore::Open((dir_ / "prefs.sqlite").string());
    PlayerPrefs::SetStore(store_.get());
    app::RegisterGame(engine);
    engine.RegisterScene("Menu", [](Scene& s) { s.CreateObject("Menu Marker"); });
    UpgradeManager::SetInstance(nullptr);
    Screen::SetSize(1280, 720);
    Time::SetTimeScale(1);
    // Past the first run: a run goes straight into play, and its end shows the result.
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    // The first-time words about memoricalls are seen already (one test plays them).
    PlayerPrefs::SetInt(prefs::kFirstMemoricallTryToGet, 1);
    PlayerPrefs::SetInt(prefs::kFirstMemoricallAquired, 1);
    UseChapter({});
    MemoLog().clear();
  }
  void TearDown() override {
    engine.LoadScene("Demo");
    ChapterManager::SetInstance(nullptr);
    UpgradeManager::SetInstance(nullptr);
    PlayerPrefs::SetStore(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  // One chapter of one long quiet stage whose pool holds these memoricalls.
  void UseChapter(const std::vector<std::string>& pool) {
    std::string ids;
    for (const auto& id : pool) ids += (ids.empty() ? "\"" : ",\"") + id + "\"";
    std::string stages =
        R"([ {"name": "s", "SpawnArrangments": [ {"name": "a", "Duration": 600, "ActiveEnemies": [],
             "InitSpawnDelay": 600, "targetDelayEndOfArrange": 1} ]} ])";
    std::string infinity =
        R"([ {"name": "e", "SpawnArrangments": [ {"name": "a", "Duration": 600, "ActiveEnemies": []} ]} ])";
    std::string json = R"({"Chapters": [ {"name": "Chapter 1", "PersianName": "x", "Memoricalls": [)" + ids +
                       R"(], "stages": )" + stages + R"(} ], "InfinityWarSection": {"EasyStages": )" + infinity +
                       R"(, "NormalStages": )" + infinity + R"(, "HardStages": )" + infinity +
                       R"(, "NightmareStages": )" + infinity + "}}";
    ChapterManager::SetInstance(
        ChapterManager::FromJson(Content::Value::Parse(content_.TakeTexts(json)), "test chapter"));
  }

  void StartRun() {
    engine.LoadScene("GamePlay");
    Step(10);
  }
  // Takes the game's dialogue box out of the run (a test plays its own stand-in, or none).
  void WithoutTheGamesDialogueBox() {
    for (IDialogueManager* box : engine.activeScene().FindObjectsOfType<IDialogueManager>(true))
      if (auto* c = dynamic_cast<Component*>(box)) Destroy(&c->gameObject());
    Step();
  }
  void Step(int frames = 1) { testing_support::Step(engine, frames); }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Holds a key for one frame, then lets it go for one.
  void Press(Key k) {
    engine.input().SetKey(k, true);
    Step();
    engine.input().SetKey(k, false);
    Step();
  }

  Scene& scene() { return engine.activeScene(); }
  Player& player() { return *scene().FindObjectOfType<Player>(true); }
  PlayerItemManager& items() { return *scene().FindObjectOfType<PlayerItemManager>(true); }
  Collider& collector() { return *player().gameObject().Find("ItemCollector")->GetComponent<Collider>(); }

  // A memoricall of this test's own ("<test>-<id>"), recording into `log` when asked.
  Memoricall* Memo(const std::string& id, bool record = false) {
    std::string full = name_ + "-" + id;
    if (record) Memoricalls::RegisterKind(full, [] { return std::make_unique<RecordingMemoricall>(); });
    return Memoricalls::Get(full);
  }

  // Holders far from the player, set up; tests move them in and out of range by hand.
  WeaponHolderItem* GunHolder(Vec2 at = {40, 40}) {
    auto* h = Templates::Instantiate("Weapon Holder Item", at, 0, nullptr, &scene())->GetComponent<WeaponHolderItem>();
    Step(3);  // it starts, then sets itself up 0.01 s later
    return h;
  }
  MemoricallItemHolder* MemoHolder(Memoricall* memo, Vec2 at = {40, 40}) {
    auto* h = Templates::Instantiate("Memoricall Item Holder", at, 0, nullptr, &scene())
                  ->GetComponent<MemoricallItemHolder>();
    if (memo) h->SetNoneRandomMemoricall(memo);
    Step(3);  // it starts, then sets itself up 0.01 s later
    return h;
  }
  // Offers `memo` and accepts it (the slots have room).
  void Take(Memoricall* memo) {
    MemoricallItemHolder* h = MemoHolder(memo);
    h->OnTriggerEnter(collector());
    items().OnClickGetMemoricall();
    items().GetMemoricall(items().selectableMemoricall);
  }
  bool Alive(Component* c) {
    for (auto* h : scene().FindObjectsOfType<WeaponHolderItem>(true))
      if (h == c) return !h->vanishing();
    for (auto* h : scene().FindObjectsOfType<MemoricallItemHolder>(true))
      if (h == c) return !h->vanishing();
    return false;
  }

  testing::ContentCopy content_{testing_support::TestFolder("loadout-content-")};
  Engine engine{5};

 private:
  std::string name_;
  std::filesystem::path dir_;
  std::unique_ptr<PrefStore> store_;
};

}  // namespace rf::testing_loadout
