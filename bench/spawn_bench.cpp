// The cost of one copy of a shipped template, as the game makes them every
// frame: an enemy, a player's shot, an enemy's shot and an xp pickup, each
// made in an empty game scene (woken inside Instantiate) and destroyed in
// batches outside the timing.
//
//   build/release/bench/spawn_bench
// Instructions per copy: run one of them under callgrind, counting inside
// SpawnOne only, and divide by the counter spawns_total (every SpawnOne
// call of the process):
//   valgrind --tool=callgrind --toggle-collect='*SpawnOne*' build/release/bench/spawn_bench
//   --benchmark_filter=BM_Spawn/0
#include <benchmark/benchmark.h>

#include <vector>

#include "app/game.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"

namespace {
using namespace rf;

const char* const kTemplates[] = {"Enemy Grunt", "Bullet", "Enemy Normal Projectile", "Xp Item"};

long long spawns = 0;
[[gnu::noinline]] GameObject* SpawnOne(const char* name, Scene& scene) {
  ++spawns;
  return Templates::Instantiate(name, {1, 2}, 0, nullptr, &scene);
}

void BM_Spawn(benchmark::State& state) {
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  {
    Engine engine(1);
    app::RegisterGame(engine);
    engine.RegisterScene("Spawn Bench", [](Scene&) {});
    engine.LoadScene("Spawn Bench");
    engine.Frame(0.02);
    Scene& scene = engine.activeScene();
    const char* name = kTemplates[state.range(0)];
    state.SetLabel(name);
    constexpr int kBatch = 200;
    std::vector<GameObject*> made;
    made.reserve(kBatch);
    // Warm: the template read and the slabs filled.
    for (int i = 0; i < kBatch; ++i) made.push_back(Templates::Instantiate(name, {1, 2}, 0, nullptr, &scene));
    for (auto _ : state) {
      if (made.size() == kBatch) {
        state.PauseTiming();
        for (GameObject* o : made) Destroy(o);
        scene.FlushDestroyed();
        made.clear();
        state.ResumeTiming();
      }
      made.push_back(SpawnOne(name, scene));
    }
    state.counters["spawns_total"] = static_cast<double>(spawns);
    for (GameObject* o : made) Destroy(o);
    scene.FlushDestroyed();
  }
  PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_Spawn)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
