// Cost of the engine's frame itself: N objects each with a component that
// moves every frame, a delayed call and a running sequence, without physics.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace {
using namespace rf;

class Mover : public Component {
  RF_COMPONENT(Mover)
 public:
  Vec2 velocity{1, 0.5f};
  void Start() override {
    Invoke("turn", Random::Range(0.0f, 2.0f), [this] { velocity = -velocity; });
    StartSequence("pulse", Pulse());
  }
  void Update() override { gameObject().Translate(velocity * Time::deltaTime()); }
  Sequence Pulse() {
    for (;;) co_await WaitSeconds{0.25f};
  }
};

void BM_Frame(benchmark::State& state) {
  Engine engine(1);
  for (int i = 0; i < state.range(0); ++i) engine.activeScene().CreateObject("m")->AddComponent<Mover>();
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(6000)->Unit(benchmark::kMicrosecond);

void BM_ObjectCreateAndDestroy(benchmark::State& state) {
  Engine engine(1);
  Scene& s = engine.activeScene();
  for (auto _ : state) {
    GameObject* o = s.CreateObject("shot");
    o->AddComponent<Mover>();
    Destroy(o);
    s.FlushDestroyed();
  }
}
BENCHMARK(BM_ObjectCreateAndDestroy);

}  // namespace

// A preference read from a real store file, as game code does on a hit.
void BM_PrefGetInt(benchmark::State& state) {
  std::string path =
      std::filesystem::temp_directory_path() / ("ringfire-bench-prefs-" + std::to_string(::getpid()) + ".db");
  {
    auto store = PrefStore::Open(path);
    store->SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
    long long sum = 0;
    for (auto _ : state) sum += store->GetInt("DAMAGE_COUNTER_ACTIVATION");
    benchmark::DoNotOptimize(sum);
  }
  for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(path + tail);
}
BENCHMARK(BM_PrefGetInt);
