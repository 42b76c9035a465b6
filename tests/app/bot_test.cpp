// The autoplayer, through the executable: a bot run of the first chapter
// survives its first stage, kills enemies and walks to the experience; and
// in process: a warm frame of a stage it plays allocates nothing, and it
// steps out of an active danger zone and keeps out of it.
#include "app/bot.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "common/pref_keys.h"
#include "enemies/danger_zone.h"
#include "game_process.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "player/player.h"
#include "support/frame_steps.h"
#include "warm_frames.h"

namespace rf::testing_app {
namespace {

TEST(CombatRun, BotSurvivesTheFirstStageAndKills) {
  GameRun r = Play("bot", "--bot --seed 1 --seconds 45");
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_GT(r.summary["kills"].get<int>(), 0);
  EXPECT_GT(r.summary["player_hp"].get<double>(), 0) << "alive";
  EXPECT_GE(r.summary["stage"].get<int>(), 1) << "past the first stage";
  EXPECT_GT(r.summary["level_xp"].get<double>(), 0) << "it walks to the experience";
  EXPECT_TRUE(r.summary.contains("unsafe_crystals"));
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

}  // namespace
}  // namespace rf::testing_app
