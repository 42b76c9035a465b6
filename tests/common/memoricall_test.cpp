// The memoricall core: the collection key (stored once, kept by a record
// made afresh), and the run reset: a run that follows an abandoned one in
// which memoricalls were taken plays exactly like a run of its own.
#include "common/memoricall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game.h"
#include "common/pref_keys.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "player/player.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "support/frame_steps.h"
#include "ui/pause_menu.h"

namespace rf {
namespace {

// A folder of the test's own, named after it, emptied first and removed at the end.
class TestFolder {
 public:
  TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("ringfire-memoricall-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

TEST(MemoricallCollection, TheKeyIsStoredOnceAndOutlivesAFreshRecord) {
  TestFolder dir;
  const std::string id = "CORE_TEST_RELIC";
  const std::string key = id + prefs::kCollected;
  {
    auto store = PrefStore::Open(dir.File("prefs.sqlite"));
    PlayerPrefs::SetStore(store.get());
    Memoricall* m = Memoricalls::Make(id, "");
    EXPECT_FALSE(m->HaveMemoricallCollected());
    m->OnMemoricallActivate();
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << "the key is the id followed by COLLECTED";
    EXPECT_TRUE(m->HaveMemoricallCollected());
    m->OnMemoricallActivate();
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << "taken again: still 1";
    PlayerPrefs::SetStore(nullptr);
  }
  // A later start of the game (the store opened again, the record read afresh).
  auto store = PrefStore::Open(dir.File("prefs.sqlite"));
  PlayerPrefs::SetStore(store.get());
  Memoricall* fresh = Memoricalls::Make(id, "");
  EXPECT_EQ(Memoricalls::Get(id), fresh) << "the fresh record is the one handed out";
  EXPECT_TRUE(fresh->HaveMemoricallCollected());
  fresh->OnCollectMemoricall();
  EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
  PlayerPrefs::SetStore(nullptr);
}

// The bot's hands on the engine's input.
class BotFeed final : public InputFeed {
 public:
  void Feed(Engine& engine, InputState& input) override { bot.Drive(engine, input); }
  app::Bot bot;
};

// Run B's seed is the first from here whose bot ends holding memoricalls
// (which seed does depends on every draw of the game's content).
constexpr uint64_t kFirstSeedB = 11;
constexpr int kSeedsTried = 12;
constexpr int kFramesB = 60 * 50;

struct RunEnd {
  uint64_t hash = 0;
  std::vector<std::string> held;  // the memoricalls in the slots
};

// Run B: the shipped first chapter played by the bot on a save of its own,
// in an engine of its own (the same seed each time); the simulation's hash
// at its end.
RunEnd PlayRunB(const std::string& storeFile, uint64_t seed) {
  auto store = PrefStore::Open(storeFile);
  PlayerPrefs::SetStore(store.get());
  RunEnd end;
  {
    Engine engine(seed);
    app::RegisterGame(engine);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene());
    engine.LoadScene("GamePlay");
    BotFeed feed;
    engine.SetInputFeed(&feed);
    testing_support::Step(engine, kFramesB);
    engine.SetInputFeed(nullptr);
    end.hash = engine.StateHash();
    if (auto* items = engine.activeScene().FindObjectOfType<PlayerItemManager>(true))
      for (const Memoricall* m : items->memoricalls) end.held.push_back(m->MemoricallId);
    engine.LoadScene("Demo");
  }
  PlayerPrefs::SetStore(nullptr);
  return end;
}

// Run A: the bot plays a while, then the memoricalls that run B ends with
// and the burnt doll are taken (the doll's story still waiting to play), and
// the run is abandoned from the pause menu at once.
void PlayAndAbandonRunA(const std::string& storeFile, std::vector<std::string> take) {
  auto store = PrefStore::Open(storeFile);
  PlayerPrefs::SetStore(store.get());
  {
    Engine engine(3);
    app::RegisterGame(engine);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene());
    PlayerPrefs::SetInt(prefs::kFirstMemoricallTryToGet, 1);
    PlayerPrefs::SetInt(prefs::kFirstMemoricallAquired, 1);
    engine.LoadScene("GamePlay");
    BotFeed feed;
    engine.SetInputFeed(&feed);
    testing_support::Step(engine, 60 * 20);
    engine.SetInputFeed(nullptr);
    Scene& scene = engine.activeScene();
    auto* player = scene.FindObjectOfType<Player>(true);
    auto* items = scene.FindObjectOfType<PlayerItemManager>(true);
    ASSERT_TRUE(player && items);
    Collider* collector = player->gameObject().Find("ItemCollector")->GetComponent<Collider>();
    take.insert(take.begin(), "BURNT_DOLL");
    for (const std::string& id : take) {
      if (std::find(items->memoricalls.begin(), items->memoricalls.end(), Memoricalls::Get(id)) !=
          items->memoricalls.end())
        continue;
      auto* holder = Templates::Instantiate("Memoricall Item Holder", player->gameObject().position() + Vec2{30, 30}, 0,
                                            nullptr, &scene)
                         ->GetComponent<MemoricallItemHolder>();
      holder->SetNoneRandomMemoricall(Memoricalls::Get(id));
      testing_support::Step(engine, 3);
      holder->OnTriggerEnter(*collector);
      items->OnClickGetMemoricall();
      items->GetMemoricall(items->selectableMemoricall);
    }
    EXPECT_EQ(Memoricalls::Get("BURNT_DOLL")->runScene(), &scene);
    EXPECT_TRUE(Memoricalls::Get("BURNT_DOLL")->IsInvoking()) << "its story waits 0.3 s";
    auto* pause = scene.FindObjectOfType<PauseMenu>(true);
    ASSERT_NE(pause, nullptr);
    pause->TryPause();
    testing_support::Step(engine, 30);
    pause->Home();
    testing_support::Step(engine, 1);
    EXPECT_TRUE(scene.FindObjectOfType<GameManager>(true)->abandoned);
    // Straight home, the story still waiting.
    EXPECT_TRUE(Memoricalls::Get("BURNT_DOLL")->IsInvoking());
    engine.LoadScene("Menu");
    EXPECT_EQ(Memoricalls::Get("BURNT_DOLL")->runScene(), nullptr) << "the memoricalls forgot the run";
    EXPECT_FALSE(Memoricalls::Get("BURNT_DOLL")->IsInvoking()) << "and what it was to do in it";
    testing_support::Step(engine, 30);
    engine.LoadScene("Demo");
  }
  PlayerPrefs::SetStore(nullptr);
}

// The catalogue (and so every memoricall object) is loaded once and serves
// all three runs, as it does in the game.
TEST(MemoricallRunReset, ARunAfterAnAbandonedOneWithMemoricallsPlaysLikeARunAlone) {
  TestFolder dir;
  ChapterManager::SetInstance(nullptr);
  RunEnd alone;
  uint64_t seed = kFirstSeedB;
  for (; seed < kFirstSeedB + kSeedsTried; ++seed) {
    alone = PlayRunB(dir.File("b-alone-" + std::to_string(seed) + ".sqlite"), seed);
    if (!alone.held.empty()) break;
  }
  ASSERT_FALSE(alone.held.empty()) << "run B takes memoricalls of its own, so what run A left in them would show";
  ASSERT_NO_FATAL_FAILURE(PlayAndAbandonRunA(dir.File("a.sqlite"), alone.held));
  RunEnd afterA = PlayRunB(dir.File("b-after-a.sqlite"), seed);
  EXPECT_EQ(afterA.hash, alone.hash) << "run A left something behind that run B plays with";
  EXPECT_EQ(afterA.held, alone.held);
  ChapterManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace rf
