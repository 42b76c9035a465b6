// The autoplayer, through the executable: a bot run of the first chapter
// survives its first stage, kills enemies and walks to the experience; only
// the first run from a fresh data folder plays the opening; and
// in process: a warm frame of a stage it plays allocates nothing, and it
// steps out of an active danger zone and keeps out of it; and a chapter
// ending in a weak boss: it kills the boss, takes the final memoricall and
// walks into the portal; memoricalls lying in the arena: it takes one
// while a slot is free and leaves them once every slot is full; and in the
// rest shop it heals when hurt and banks before the boss stage.
#include "app/bot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game.h"
#include "common/pref_keys.h"
#include "enemies/danger_zone.h"
#include "game_process.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "meta/rest_shop.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "player/player.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "support/content_copy.h"
#include "support/frame_steps.h"
#include "support/weak_boss.h"
#include "warm_frames.h"

namespace rf::testing_app {
namespace {

TEST(CombatRun, BotSurvivesTheFirstStageAndKills) {
  GameRun r = PlaySeasoned("bot", "--bot --seed 1 --seconds 45");
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_GT(r.summary["kills"].get<int>(), 0);
  EXPECT_GT(r.summary["player_hp"].get<double>(), 0) << "alive";
  EXPECT_GE(r.summary["stage"].get<int>(), 1) << "past the first stage";
  EXPECT_GT(r.summary["level_xp"].get<double>(), 0) << "it walks to the experience";
  EXPECT_TRUE(r.summary.contains("unsafe_crystals"));
}

// From a fresh data folder the first run opens with the cut-scene, the
// dialogues, the tutorial pages and the aim choice (the bot passes them with
// Confirm, as a player's Enter or A would), and the game stands still
// meanwhile; a second run of the game with the same folder goes straight
// into play, since the first one stored what it had shown.
TEST(CombatRun, OnlyTheFirstRunFromAFreshDataFolderPlaysTheOpening) {
  std::string dir = FreshDir("story");
  GameRun first = PlayIn(dir, "--bot --seed 1 --seconds 40");
  ASSERT_EQ(first.code, 0) << first.out;
  ASSERT_TRUE(first.summary.is_object()) << first.out;
  const auto& story = first.summary["story"];
  EXPECT_EQ(story["cut_scenes"].get<int>(), 1) << first.out;
  EXPECT_GE(story["dialogues"].get<int>(), 2) << "the start and the first encounter";
  EXPECT_GE(story["tutorials"].get<int>(), 1) << "the first run's pages";
  EXPECT_LT(first.summary["game_time"].get<double>(), 40 - 20) << "the opening took real time only";

  // Ten seconds: the first stage (and its rest shop's first-time pages) is not over yet.
  GameRun second = PlayIn(dir, "--bot --seed 1 --seconds 10");
  ASSERT_EQ(second.code, 0) << second.out;
  EXPECT_EQ(second.summary["story"]["cut_scenes"].get<int>(), 0) << second.out;
  EXPECT_EQ(second.summary["story"]["dialogues"].get<int>(), 0);
  EXPECT_EQ(second.summary["story"]["tutorials"].get<int>(), 0);
  EXPECT_NEAR(second.summary["game_time"].get<double>(), 10, 0.5) << "play from the start";
}

// The bot's hands on the engine's input, as the command line's feed puts them.
class BotFeed final : public InputFeed {
 public:
  void Feed(Engine& engine, InputState& input) override { bot.Drive(engine, input); }
  app::Bot bot;
};

// A stage played by the bot in process, as `--bot` plays it, damage numbers
// on (the game's default): once the pools and lists have grown, a frame
// allocates nothing, also one that makes objects (an enemy arrives, a death
// leaves its effect) or frees them: a copy of a template replays what its
// first copy read into slab memory, and shares its names.
TEST(CombatRun, AWarmFrameOfABotStageAllocatesNothing) {
  auto prefs = PrefStore::InMemory();
  MarkFirstTimesSeen(*prefs);
  PlayerPrefs::SetStore(prefs.get());
  {
    Engine engine(1);
    app::RegisterGame(engine);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene());
    engine.LoadScene("GamePlay");
    ASSERT_EQ(PlayerPrefs::GetInt(prefs::kDamageCounterActivation), 1) << "damage numbers on, as the game starts";
    BotFeed feed;
    engine.SetInputFeed(&feed);
    WarmCount r = CountWarmFrames(engine, 1800, 400);
    engine.SetInputFeed(nullptr);
    EXPECT_GT(r.framesMakingObjects, 10) << "the stage goes on: enemies come and die";
    EXPECT_EQ(r.allocations, 0) << r.framesWithAny << " of " << r.framesCounted << " frames allocated:\n" << r.traces;
  }
  PlayerPrefs::SetStore(nullptr);
}

// A zone switched on round the bot (a circle, and a laser's capsule along
// its path): it is out within a second and stays out while the zone is on;
// a zone switched off holds it nowhere.
TEST(CombatRun, TheBotStepsOutOfAnActiveDangerZoneAndKeepsOut) {
  struct Case {
    const char* name;
    bool capsule;
    float radius;
    Vec2 offset, end;  // from the player
  };
  const Case cases[] = {
      {"circle round it", false, 1.5f, {0.3f, 0.2f}, {}},
      {"capsule across it", true, 0.8f, {-6, 0.1f}, {6, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefs = PrefStore::InMemory();
    MarkFirstTimesSeen(*prefs);
    PlayerPrefs::SetStore(prefs.get());
    {
      Engine engine(3);
      app::RegisterGame(engine);
      Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene());
      engine.LoadScene("GamePlay");
      BotFeed feed;
      engine.SetInputFeed(&feed);
      Scene& scene = engine.activeScene();
      Player* player = nullptr;
      ASSERT_TRUE(testing_support::StepUntil(engine, [&] {
        player = scene.FindObjectOfType<Player>();
        return player && !player->stopPlayer;
      }));
      testing_support::Step(engine, 30);
      Vec2 me = player->gameObject().position();
      auto* zone = scene.CreateObject("Test Zone")->AddComponent<DangerZone>();
      zone->gameObject().SetPosition(me);
      zone->shape = c.capsule ? DangerZone::Shape::Capsule : DangerZone::Shape::Circle;
      zone->radius = c.radius;
      zone->offset = c.offset;
      zone->end = c.end;
      zone->active = true;
      ASSERT_TRUE(zone->Contains(me));
      auto inside = [&] { return zone->Contains(player->gameObject().position()); };
      EXPECT_TRUE(testing_support::StepUntil(
          engine, [&] { return !inside(); }, 60))
          << "still inside after 1 s";
      int framesInside = 0;
      for (int f = 0; f < 120; ++f) {
        testing_support::Step(engine);
        if (inside()) ++framesInside;
      }
      EXPECT_EQ(framesInside, 0) << "it walked back in";
      engine.SetInputFeed(nullptr);
    }
    PlayerPrefs::SetStore(nullptr);
  }
}

// A run of the game on a chapter catalogue of the test's own, played by the
// bot from its first frame, past the first run's opening. Whatever way the
// test leaves (an ASSERT included), the run ends and the catalogue and the
// store go before the next test.
class BotChapterRun {
 public:
  // `chapters` is the catalogue's text without its endless pools: every
  // difficulty gets `pool`.
  BotChapterRun(uint64_t seed, const std::string& chapters, const std::string& pool, const char* where,
                bool weakBoss = false)
      : content_(testing_support::TestFolder("bot-")) {
    PlayerPrefs::SetStore(prefs.get());
    engine.emplace(seed);
    app::RegisterGame(*engine);
    if (weakBoss) testing::RegisterWeakBoss(40);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine->activeScene());
    MarkFirstTimesSeen(*prefs);
    std::string json = chapters + R"(, "InfinityWarSection": {"EasyStages": )" + pool + R"(, "NormalStages": )" + pool +
                       R"(, "HardStages": )" + pool + R"(, "NightmareStages": )" + pool + "}}";
    ChapterManager::SetInstance(ChapterManager::FromJson(Content::Value::Parse(content_.TakeTexts(json)), where));
    engine->LoadScene("GamePlay");
    engine->SetInputFeed(&feed);
  }
  ~BotChapterRun() {
    engine->SetInputFeed(nullptr);
    engine->LoadScene("Demo");
    engine.reset();
    ChapterManager::SetInstance(nullptr);
    PlayerPrefs::SetStore(nullptr);
  }
  Scene& scene() { return engine->activeScene(); }

 private:
  testing::ContentCopy content_;

 public:
  std::unique_ptr<PrefStore> prefs = PrefStore::InMemory();
  std::optional<Engine> engine;
  BotFeed feed;
};

// A chapter of one boss stage with a weak boss and a final memoricall: the
// bot fights the boss, walks onto what it leaves, accepts it on the panel
// that opens by itself, and walks into the portal, which finishes the run
// through the chapter's end.
TEST(CombatRun, TheBotEndsAChapterThroughItsBossAndThePortal) {
  const char* pool = R"([ {"name": "e", "SpawnArrangments": [ {"name": "a", "Duration": 60, "ActiveEnemies": []} ]} ])";
  BotChapterRun play(2, R"({"Chapters": [ {"name": "BossTest", "PersianName": "x",
        "EndChapterMemoricall": "BOT_TEST_RELIC",
        "stages": [ {"name": "boss", "HaveBoss": true, "BossPrefab": "Weak Boss"} ]} ],
      "MemoricallRecords": [ {"MemoricallId": "BOT_TEST_RELIC", "memoricallName": "Relic",
        "FinalChpterMemoricall": true} ])",
                     pool, "bot test chapter", true);
  Engine& engine = *play.engine;
  Scene& scene = play.scene();
  auto run = [&] { return scene.FindObjectOfType<GameManager>(); };
  EXPECT_TRUE(testing_support::StepUntil(
      engine, [&] { return run() && run()->bossDefeated; }, 60 * 90))
      << "the boss still stands";
  EXPECT_TRUE(testing_support::StepUntil(
      engine, [&] { return run() && run()->runEnded; }, 60 * 30))
      << "it never walked into the portal";
  ASSERT_NE(run(), nullptr);
  EXPECT_TRUE(run()->onEndGame) << "the run ended through the portal, not by a death";
}

// A quiet chapter: memoricalls laid near the bot one after another. It walks
// to each, opens the offer and accepts it while a slot is free; with the
// three slots full it leaves the fourth lying and the game runs on.
TEST(CombatRun, TheBotTakesMemoricallsWhileASlotIsFree) {
  const char* quiet = R"([ {"name": "q", "SpawnArrangments": [ {"name": "a", "Duration": 600, "ActiveEnemies": [],
        "InitSpawnDelay": 600, "targetDelayEndOfArrange": 1} ]} ])";
  BotChapterRun play(4,
                     std::string(R"({"Chapters": [ {"name": "Quiet", "PersianName": "x", "stages": )") + quiet + "} ]",
                     quiet, "bot memoricall chapter");
  Engine& engine = *play.engine;
  Scene& scene = play.scene();
  Player* player = nullptr;
  ASSERT_TRUE(testing_support::StepUntil(engine, [&] {
    player = scene.FindObjectOfType<Player>();
    return player && !player->stopPlayer;
  }));
  testing_support::Step(engine, 10);
  auto* items = scene.FindObjectOfType<PlayerItemManager>(true);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->unlockedMemoricallsUiHolders.size(), 3u);
  auto lay = [&](const char* id) {
    Vec2 at = player->gameObject().position() + Vec2{2.5f, 1.5f};
    auto* holder =
        Templates::Instantiate("Memoricall Item Holder", at, 0, nullptr, &scene)->GetComponent<MemoricallItemHolder>();
    holder->SetNoneRandomMemoricall(Memoricalls::Get(id));
    return holder;
  };
  const char* ids[] = {"BOT_RELIC_A", "BOT_RELIC_B", "BOT_RELIC_C"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(ids[i]);
    lay(ids[i]);
    EXPECT_TRUE(testing_support::StepUntil(
        engine, [&] { return items->memoricalls.size() == i + 1; }, 60 * 10))
        << "it never took the memoricall";
    EXPECT_FALSE(items->getPanelOpen());
    EXPECT_EQ(Time::timeScale(), 1) << "the panel is closed again";
  }
  EXPECT_EQ(items->memoricalls,
            (std::vector<Memoricall*>{Memoricalls::Get(ids[0]), Memoricalls::Get(ids[1]), Memoricalls::Get(ids[2])}));
  MemoricallItemHolder* fourth = lay("BOT_RELIC_D");
  testing_support::Step(engine, 60 * 5);
  EXPECT_EQ(items->memoricalls.size(), 3u) << "no slot free: it leaves the fourth";
  EXPECT_FALSE(items->getPanelOpen());
  EXPECT_FALSE(items->changePanelOpen());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(fourth->vanishing()) << "still lying there";
}

// Two quiet stages of a second, then a boss stage: in the first shop the
// hurt bot buys the healing with the keys and goes on (its crystals grow by
// half); in the second, before the boss, it banks everything it carries.
TEST(CombatRun, TheBotHealsInTheShopAndBanksBeforeTheBoss) {
  const char* quiet = R"({"name": "q", "SpawnArrangments": [ {"name": "a", "Duration": 1, "ActiveEnemies": []} ]})";
  BotChapterRun play(2,
                     std::string(R"({"Chapters": [ {"name": "ShopTest", "PersianName": "x", "stages": [ )") + quiet +
                         "," + quiet + R"(, {"name": "boss", "HaveBoss": true, "BossPrefab": "Weak Boss"} ]} ])",
                     std::string("[") + quiet + "]", "bot shop chapter", true);
  Engine& engine = *play.engine;
  Scene& scene = play.scene();
  auto* run = scene.FindObjectOfType<GameManager>();
  auto* shop = scene.FindObjectOfType<RestShop>(true);
  ASSERT_NE(shop, nullptr);
  Player* player = nullptr;
  ASSERT_TRUE(testing_support::StepUntil(engine, [&] {
    player = scene.FindObjectOfType<Player>();
    return player && !player->stopPlayer;
  }));
  testing_support::Step(engine, 5);
  player->hp = player->currentMaxHP - 1;
  run->SetUnsafeCrystals(50);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return shop->IsOpen(); }, 60 * 10));
  int heal = shop->RowPrice(0);
  ASSERT_GT(heal, 0);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return !shop->IsOpen(); }, 60 * 10))
      << "it never went on";
  EXPECT_FLOAT_EQ(player->hp, player->currentMaxHP) << "healed";
  EXPECT_EQ(run->UnsafeCrystals(), RestShop::GrownCrystals(50 - heal));
  EXPECT_EQ(shop->bankedInRun, 0) << "no boss next: it keeps its crystals";
  int carried = run->UnsafeCrystals();
  int banked = PlayerPrefs::GetInt(prefs::kCrystalNumber);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return shop->IsOpen(); }, 60 * 10));
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return !shop->IsOpen(); }, 60 * 10))
      << "it never went on";
  EXPECT_EQ(shop->bankedInRun, carried);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCrystalNumber), banked + carried);
  EXPECT_EQ(run->UnsafeCrystals(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCurrentStage), 2) << "on to the boss";
}
}  // namespace
}  // namespace rf::testing_app
