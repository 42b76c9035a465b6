// The cost of a whole game step under the heaviest load the game is built
// for: the "Horde" scene (app/horde_scene.h), 2,000 enemies packed around
// the player and 4,000 shots flying through them (and twice that), every
// frame one fixed step of 0.02 s plus the frame's update passes. Reports the
// median and the worst frame of the measured run, the physics share of a
// frame and the allocations a frame makes. BM_HordeStep runs with the damage
// numbers off, BM_HordeStepNumbers with them on (the game's default): every
// hit shows one.
//
// BM_HordeScaling runs the same scene, numbers on, at 250 to 4,000 enemies
// (shots twice that) and reports the median and p99 of the physics step
// alone (step_median_ms, step_p99_ms) beside those of the whole frame, to
// show how the step grows with the crowd. crowd_bench times raw Box2D on a
// like crowd for comparison.
//
//   build/release/bench/horde_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/horde_scene.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "support/allocation_counter/allocation_counter.h"
#include "weapons/damage_counter.h"

namespace {
using namespace rf;

// Milliseconds the physics has spent since its world was made.
double PhysicsMs(const PhysicsWorld::Stats::Timing& t) { return t.move + t.grid + t.pairs + t.solve + t.contacts; }

// The enemies of the most crowded stage of the last chapter: shooters,
// mortars, lasers and mines among the chasers, each with its attacks.
const std::vector<std::string> kMixedFamily = {"Ghost Enemy",         "Attacker Phantom", "Shotgun Phantom",
                                               "Fire Mortar Phantom", "Laser Phantom",    "Mine Phantom",
                                               "Cluster Phantom",     "Suicide Phantom",  "Tracer Attacker Phantom"};

void HordeStep(benchmark::State& state, bool numbers, bool mixed = false) {
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", numbers ? 1 : 0);
  {
    Engine engine(1);
    app::RegisterGame(engine);
    app::HordeOptions options;
    options.enemies = static_cast<int>(state.range(0));
    options.shots = static_cast<int>(state.range(1));
    if (mixed) options.enemyTemplates = kMixedFamily;
    engine.RegisterScene("Horde Bench", [options](Scene& s) { app::BuildHordeScene(s, options); });
    engine.LoadScene("Horde Bench");
    constexpr double kStep = 0.02;
    for (int i = 0; i < 400; ++i) engine.Frame(kStep);  // the crowd packs, the shots spread
    auto& physics = engine.activeScene().System<PhysicsWorld>();
    physics.settings().timePhases = true;  // the phase figures below
    auto before = physics.stats();
    std::vector<double> ms, stepMs;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    stepMs.reserve(static_cast<size_t>(state.max_iterations));
    testing_alloc::AllocationCounter::Start();
    for (auto _ : state) {
      double physicsBefore = PhysicsMs(physics.timing());
      auto t0 = std::chrono::steady_clock::now();
      engine.Frame(kStep);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      stepMs.push_back(PhysicsMs(physics.timing()) - physicsBefore);
    }
    long long made = testing_alloc::AllocationCounter::Stop();
    auto after = physics.stats();
    std::sort(ms.begin(), ms.end());
    std::sort(stepMs.begin(), stepMs.end());
    state.counters["step_median_ms"] = stepMs.empty() ? 0 : stepMs[stepMs.size() / 2];
    state.counters["step_p99_ms"] = stepMs.empty() ? 0 : stepMs[stepMs.size() * 99 / 100];
    double steps = static_cast<double>(after.steps - before.steps);
    auto share = [&](double a, double b) { return steps > 0 ? (a - b) / steps : 0; };
    double physicsMs = share(after.timing.move, before.timing.move) + share(after.timing.grid, before.timing.grid) +
                       share(after.timing.pairs, before.timing.pairs) + share(after.timing.solve, before.timing.solve) +
                       share(after.timing.contacts, before.timing.contacts);
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["best_ms"] = ms.empty() ? 0 : ms.front();
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["physics_ms"] = physicsMs;
    state.counters["ph_move"] = share(after.timing.move, before.timing.move);
    state.counters["ph_grid"] = share(after.timing.grid, before.timing.grid);
    state.counters["ph_pairs"] = share(after.timing.pairs, before.timing.pairs);
    state.counters["ph_solve"] = share(after.timing.solve, before.timing.solve);
    state.counters["ph_contacts"] = share(after.timing.contacts, before.timing.contacts);
    state.counters["contacts"] = after.contacts;
    state.counters["candidates"] = share(after.candidates, before.candidates);
    state.counters["enters"] = share(after.enters, before.enters);
    state.counters["exits"] = share(after.exits, before.exits);
    state.counters["crowd_pairs"] = after.crowdPairs;
    state.counters["cell_entries"] = after.cellEntries;
    state.counters["cells"] = after.gridCells;
    auto* driver = engine.activeScene().FindObjectOfType<app::HordeDriver>(true);
    auto* gm = engine.activeScene().FindObjectOfType<GameManager>(true);
    state.counters["enemies"] = gm ? static_cast<double>(gm->enemies.size()) : 0;
    state.counters["shots"] = driver ? driver->activeShots : 0;
    state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
    auto* pools = engine.activeScene().FindObjectOfType<PoolManager>(true);
    DamageCounter* numbers = pools ? pools->damageNumbers.get() : nullptr;
    state.counters["numbers"] = numbers ? numbers->shownCount() : 0;
    state.counters["allocs_per_frame"] = ms.empty() ? 0 : static_cast<double>(made) / static_cast<double>(ms.size());
  }
  PlayerPrefs::SetStore(nullptr);
}

void BM_HordeStep(benchmark::State& state) { HordeStep(state, false); }
void BM_HordeStepNumbers(benchmark::State& state) { HordeStep(state, true); }
BENCHMARK(BM_HordeStep)
    ->Args({500, 1000})
    ->Args({2000, 4000})
    ->Args({4000, 8000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK(BM_HordeStepNumbers)->Args({2000, 4000})->Args({4000, 8000})->Unit(benchmark::kMillisecond)->Iterations(500);

// A mixed family against the chasing horde of the same size, numbers on:
// the shooters' charges and shots, the mortars' shells and fire fields, the
// lasers' sweeps and the mines cost this much more than chasing alone.
void BM_ChasingHorde(benchmark::State& state) { HordeStep(state, true); }
void BM_MixedFamily(benchmark::State& state) { HordeStep(state, true, true); }
BENCHMARK(BM_ChasingHorde)->Args({500, 1000})->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_MixedFamily)->Args({500, 1000})->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_HordeScaling(benchmark::State& state) { HordeStep(state, true); }
BENCHMARK(BM_HordeScaling)
    ->Args({250, 500})
    ->Args({500, 1000})
    ->Args({1000, 2000})
    ->Args({2000, 4000})
    ->Args({4000, 8000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
