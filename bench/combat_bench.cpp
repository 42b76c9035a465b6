// The player in a fight: the first chapter's gameplay scene played by the
// bot with a gun that fires all the time. Reports the frame cost and how
// many shots and flashes the guns had to make once their pools were warm
// (steady firing should make none).
#include <benchmark/benchmark.h>

#include "app/bot.h"
#include "app/game.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace {
using namespace rf;

void BM_BotFightFrame(benchmark::State& state) {
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  {
    Engine engine(1);
    app::RegisterGame(engine);
    engine.LoadScene("GamePlay");
    app::Bot bot;
    auto frame = [&] {
      engine.input().BeginFrame();
      bot.Drive(engine, engine.input());
      engine.Frame(1.0 / 60);
    };
    frame();
    Player* player = engine.activeScene().FindObjectOfType<Player>(true);
    player->currentMaxHP = player->hp = 1e9f;  // it must live through the measurement
    for (int i = 0; i < 60 * 20; ++i) frame();
    auto made = [&] {
      long long n = 0;
      for (Weapon* w : player->weapons) n += w->ProjectilePool.CountAll() + w->FirePool.CountAll();
      return n;
    };
    long long before = made();
    long long frames = 0;
    for (auto _ : state) {
      frame();
      ++frames;
    }
    state.counters["shots_made_per_1000_frames"] =
        frames ? 1000.0 * static_cast<double>(made() - before) / static_cast<double>(frames) : 0;
    state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
  }
  PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_BotFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
