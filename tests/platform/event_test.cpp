// Multicast events, object pools, random draws and rounding.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace rf {
namespace {

TEST(Events, RaiseUsesASnapshotTakenAtTheStart) {
  Event<int> ev;
  std::vector<std::string> calls;
  ListenerId second;
  ev.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Remove(second);                                          // still called in this raise
    ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // only in later raises
  });
  second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls[0], "first2");
  EXPECT_EQ(calls[1], "late2");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "second2"), 0);
}

class Listener : public Component {
  RF_COMPONENT(Listener)
 public:
  int heard = 0;
};

TEST(Events, ListenerOfADestroyedObjectIsNeverCalled) {
  Engine e;
  Event<> ev;
  auto* l = e.activeScene().CreateObject("l")->AddComponent<Listener>();
  ev.Add(l, [l] { ++l->heard; });
  ev.Raise();
  EXPECT_EQ(l->heard, 1);
  Destroy(&l->gameObject());
  e.Frame(1.0 / 60);  // freed now; the lambda's pointer dangles but must never run
  ev.Raise();
  EXPECT_EQ(ev.size(), 0u);
}

struct Thing {
  int id;
  bool shown = false;
};

TEST(Pool, ReusesTheLastReleasedAndRefusesADoubleRelease) {
  std::vector<std::unique_ptr<Thing>> made;
  ObjectPool<Thing> pool({[&] { made.push_back(std::make_unique<Thing>(Thing{int(made.size())})); return made.back().get(); },
                          [](Thing* t) { t->shown = true; }, [](Thing* t) { t->shown = false; }, [](Thing*) {}},
                         true, 10, 2, "test pool");
  Thing* a = pool.Get();
  EXPECT_EQ(made.size(), 1u) << "the first Get creates exactly one";
  Thing* b = pool.Get();
  EXPECT_TRUE(pool.Release(a));
  EXPECT_TRUE(pool.Release(b));
  log::SetCapture(true);
  EXPECT_FALSE(pool.Release(b)) << "a second release without a Get is refused";
  log::SetCapture(false);
  EXPECT_EQ(pool.refusedReleases(), 1);
  EXPECT_EQ(pool.Get(), b) << "last released comes out first";
  EXPECT_TRUE(b->shown);
  EXPECT_EQ(made.size(), 2u);
}

TEST(Pool, KeepsAtMostMaxIdleAndDestroysTheRest) {
  int destroyed = 0;
  std::vector<std::unique_ptr<Thing>> made;
  ObjectPool<Thing> pool({[&] { made.push_back(std::make_unique<Thing>()); return made.back().get(); }, nullptr,
                          nullptr, [&](Thing*) { ++destroyed; }},
                         true, 1, 2);
  Thing* t[3] = {pool.Get(), pool.Get(), pool.Get()};
  for (Thing* x : t) pool.Release(x);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(destroyed, 1);
}

TEST(RandomDraws, IntegerExcludesUpperBoundFloatIncludesBoth) {
  Rng r(42);
  std::map<int, int> seen;
  for (int i = 0; i < 5000; ++i) seen[r.Range(0, 4)]++;
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.count(4), 0u);
  EXPECT_EQ(r.Range(3, 3), 3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.Range(0.0f, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(r.InsideUnitCircle().Length(), 1.0f);
}

TEST(RandomDraws, SameSeedSameStreamAndWeightedChoiceFollowsWeights) {
  Rng a(9), b(9), c(10);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  Rng w(3);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) counts[w.WeightedIndex({30, 30, 40})]++;
  EXPECT_NEAR(counts[0] / 30000.0, 0.3, 0.02);
  EXPECT_NEAR(counts[2] / 30000.0, 0.4, 0.02);
  EXPECT_EQ(w.WeightedIndex({}), -1);
  EXPECT_EQ(w.WeightedIndex({0, 0}), -1);
}

TEST(Perlin, StaysInZeroToOneAndIsSmooth) {
  for (float x = -5; x < 5; x += 0.37f)
    for (float y = -5; y < 5; y += 0.41f) {
      float v = PerlinNoise(x, y);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      EXPECT_NEAR(v, PerlinNoise(x + 0.001f, y), 0.01f);
    }
  EXPECT_FLOAT_EQ(PerlinNoise(2, 3), 0.5f);
}

TEST(Rounding, ExactHalvesGoToTheEvenNeighbour) {
  struct Case { float in; int decimals; float out; };
  const Case cases[] = {
      {1.0625f, 3, 1.062f}, {1.0635f, 3, 1.064f}, {2.5f, 0, 2.0f},   {3.5f, 0, 4.0f},
      {2.675f, 2, 2.68f},   {1.0626f, 3, 1.063f}, {-1.0625f, 3, -1.062f}, {9.9995f, 3, 10.0f},
      {0.5f, 0, 0.0f},      {0.6f, 0, 1.0f},      {0.0004f, 3, 0.0f},  {123.456f, 3, 123.456f},
      {1.05f * 3.0f, 3, 3.15f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(RoundHalfEven(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
}

}  // namespace
}  // namespace rf
