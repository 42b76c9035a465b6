// The "Horde" scene at a size a test can afford: the crowd packs round the
// player without collapsing, the shots keep flying through it and hit, the
// crowd keeps its size (nothing dies, nothing new spawns), two runs with one
// seed end in the same state, and so do runs with damage numbers on and off.
#include "app/horde_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/game.h"
#include "enemies/enemy.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "player/player.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "warm_frames.h"
#include "weapons/damage_counter.h"

namespace rf::app {
namespace {

struct HordeRun {
  uint64_t hash = 0;
  int enemies = 0;
  int shots = 0;
  long long fired = 0;
  long long enters = 0;
  float closest = 0;  // the smallest distance between two enemies at the end
  float spread = 0;   // the farthest enemy from the player
  float playerHp = 0;
  long long numbers = 0;  // damage numbers shown
};

// The game's content with a horde of 120 enemies and 240 shots loaded.
void LoadSmallHorde(Engine& engine, std::vector<std::string> enemyTemplates = {}) {
  RegisterGame(engine);
  HordeOptions options;
  options.enemies = 120;
  options.shots = 240;
  options.enemyTemplates = std::move(enemyTemplates);
  engine.RegisterScene("Small Horde", [options](Scene& s) { BuildHordeScene(s, options); });
  engine.LoadScene("Small Horde");
}

HordeRun PlayHorde(uint64_t seed, bool damageNumbers = false) {
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", damageNumbers ? 1 : 0);
  HordeRun r;
  {
    Engine engine(seed);
    LoadSmallHorde(engine);
    for (int i = 0; i < 300; ++i) engine.Frame(0.02);
    Scene& s = engine.activeScene();
    auto* driver = s.FindObjectOfType<HordeDriver>(true);
    auto* gm = s.FindObjectOfType<GameManager>(true);
    auto* player = s.FindObjectOfType<Player>(true);
    r.hash = engine.StateHash();
    auto* pools = s.FindObjectOfType<PoolManager>(true);
    r.numbers = pools && pools->damageNumbers ? pools->damageNumbers->shownTotal() : 0;
    r.enemies = gm ? static_cast<int>(gm->enemies.size()) : 0;
    r.shots = driver ? driver->activeShots : 0;
    r.fired = driver ? driver->shotsFired : 0;
    r.enters = s.System<PhysicsWorld>().stats().enters;
    r.playerHp = player ? player->hp : 0;
    Vec2 centre = player ? player->gameObject().position() : Vec2{};
    std::vector<Vec2> at;
    for (auto* e : s.FindObjectsOfType<Enemy>()) at.push_back(e->gameObject().position());
    r.closest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < at.size(); ++i) {
      r.spread = std::max(r.spread, Distance(at[i], centre));
      for (size_t j = i + 1; j < at.size(); ++j) r.closest = std::min(r.closest, Distance(at[i], at[j]));
    }
  }
  PlayerPrefs::SetStore(nullptr);
  return r;
}

TEST(Horde, CrowdPacksShotsHitAndTheRunIsReplayable) {
  HordeRun a = PlayHorde(5);
  EXPECT_GE(a.enemies, 120) << "nothing dies in the horde";
  EXPECT_LE(a.enemies, 125) << "and the spawner is held (a few may come before it is)";
  EXPECT_GE(a.shots, 240 - 2 * 240 / 60) << "new shots replace the faded ones, a share per frame";
  EXPECT_LE(a.shots, 240);
  EXPECT_GT(a.fired, 240);
  EXPECT_GT(a.enters, 1000) << "shots fly through the crowd and hit";
  EXPECT_GT(a.closest, 0.3f) << "bodies push apart: the crowd never collapses into a point";
  EXPECT_LT(a.spread, 9.0f) << "the crowd has packed round the player";
  EXPECT_GT(a.playerHp, 1e8f) << "the player is kept alive";
  HordeRun b = PlayHorde(5);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.numbers, 0);
}

TEST(Horde, DamageNumbersNeverChangeTheRun) {
  HordeRun off = PlayHorde(3, false), on = PlayHorde(3, true);
  EXPECT_EQ(off.numbers, 0);
  EXPECT_GT(on.numbers, 1000) << "every hit shows one";
  EXPECT_EQ(on.hash, off.hash);
  EXPECT_EQ(on.enters, off.enters);
}

// Once the crowd has packed and the pools are full, a frame of the horde
// (shots fired, flying, hitting and fading, a damage number per hit when
// they are on) allocates nothing.
TEST(Horde, AWarmFrameAllocatesNothing) {
  for (int numbers : {0, 1}) {
    SCOPED_TRACE(numbers ? "damage numbers on" : "damage numbers off");
    auto prefs = PrefStore::InMemory();
    PlayerPrefs::SetStore(prefs.get());
    PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", numbers);
    Engine engine(3);
    LoadSmallHorde(engine);
    testing_app::WarmCount r = testing_app::CountWarmFrames(engine, 600, 300);
    EXPECT_EQ(r.framesCounted, 300);
    EXPECT_EQ(r.allocations, 0) << r.framesWithAny << " of 300 frames allocated:\n" << r.traces;
    PlayerPrefs::SetStore(nullptr);
  }
}

// The last chapter's crowd: shooters, mortars, lasers, mines and bombers
// among the chasers, each firing, dropping and exploding as it does in a
// stage. Their shots, shells, marks, fields and blasts come from pools.
TEST(Horde, AWarmFrameOfTheMixedFamilyAllocatesNothing) {
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
  Engine engine(5);
  LoadSmallHorde(engine, {"Ghost Enemy", "Attacker Phantom", "Shotgun Phantom", "Fire Mortar Phantom", "Laser Phantom",
                          "Mine Phantom", "Cluster Phantom", "Suicide Phantom", "Tracer Attacker Phantom"});
  testing_app::WarmCount r = testing_app::CountWarmFrames(engine, 900, 300);
  EXPECT_EQ(r.framesCounted, 300);
  EXPECT_EQ(r.allocations, 0) << r.framesWithAny << " of 300 frames allocated:\n" << r.traces;
  PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace rf::app
