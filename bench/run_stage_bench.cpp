// A crowded stage of the run: the gameplay scene with the stand-in player,
// N plain enemies chasing it, taking hits, showing damage numbers and dying
// into pooled drops while new ones arrive on the spawn ring. Reports the
// frame cost, the crowd, and the most damage numbers shown at once. Drops the stand-in does not
// walk over stay on the floor, so the drop pools keep growing here.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/game.h"
#include "app/gameplay_scene.h"
#include "enemies/enemy.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "run/chapter_manager.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "support/stand_in_player.h"
#include "weapons/damage_counter.h"

namespace {
using namespace rf;

void BM_CrowdedStageFrame(benchmark::State& state) {
  const int crowd = static_cast<int>(state.range(0));
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
  {
    Engine engine(1);
    app::RegisterGame(engine);
    RegisterStandInPlayer();
    // The shipped first chapter's name, whose texts the language file has.
    auto catalogue = Content::Value::Parse(R"({"Chapters": [{"name": "EmberCoast", "stages": [
        {"name": "long", "SpawnArrangments": [
          {"name": "flood", "Duration": 3600, "InitSpawnDelay": 0, "targetDelayEndOfArrange": 0,
           "ActiveEnemies": [{"EnemyObject": "Enemy Grunt", "SpawnChance": 100, "HpMultiplier": 1}]}]}]}]})");
    ChapterManager::SetInstance(ChapterManager::FromJson(catalogue, "bench catalogue"));
    engine.RegisterScene("Bench",
                         [](Scene& s) { app::BuildGamePlayScene(s, app::GamePlayOptions{BuildStandInPlayer}); });
    engine.LoadScene("Bench");
    StandInPlayer* player = engine.activeScene().FindObjectOfType<StandInPlayer>(true);
    player->maxHp = 1e9f;
    player->pulseDamage = 2;
    player->pulseInterval = 0.1f;
    EnemySpawner* spawner = engine.activeScene().FindObjectOfType<EnemySpawner>(true);
    GameManager* gm = engine.activeScene().FindObjectOfType<GameManager>(true);
    PoolManager* pools = engine.activeScene().FindObjectOfType<PoolManager>(true);
    // Keep the crowd at its size: spawn only while below it.
    auto tick = [&] {
      int alive = static_cast<int>(gm->enemies.size());
      spawner->SetStopSpawn(alive >= crowd);
      engine.Frame(1.0 / 60);
    };
    for (int i = 0; i < 60 * 20; ++i) tick();  // warm: the pools have grown to what the fight needs
    DamageCounter* numbers = pools->damageNumbers.get();
    int mostNumbers = 0;
    int spawnedBefore = spawner->spawnedEnemies;
    long long frames = 0;
    for (auto _ : state) {
      tick();
      ++frames;
      if (numbers) mostNumbers = std::max(mostNumbers, numbers->shownCount());
    }
    int spawned = spawner->spawnedEnemies - spawnedBefore;
    state.counters["enemies"] = static_cast<double>(gm->enemies.size());
    state.counters["spawned_per_s"] = frames ? spawned * 60.0 / frames : 0;
    state.counters["numbers_most"] = mostNumbers;
    ChapterManager::SetInstance(nullptr);
    engine.LoadScene("Demo");
  }
  PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_CrowdedStageFrame)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
