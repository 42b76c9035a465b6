// Object pools: the last released comes out first, a double release is
// refused (also among many objects going back and forth), and at most the
// idle maximum is kept.
#include "platform/pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/log.h"

namespace rf {
namespace {

struct Thing {
  int id;
  bool shown = false;
};

TEST(Pool, ReusesTheLastReleasedAndRefusesADoubleRelease) {
  std::vector<std::unique_ptr<Thing>> made;
  ObjectPool<Thing> pool({[&] {
                            made.push_back(std::make_unique<Thing>(Thing{int(made.size())}));
                            return made.back().get();
                          },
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

// The idle check over many objects, taken and given back in a shuffled
// order: every object idle is refused a second release, none busy is.
TEST(Pool, TellsIdleFromBusyThroughManyGetsAndReleases) {
  std::vector<std::unique_ptr<Thing>> made;
  ObjectPool<Thing> pool({[&] {
                            made.push_back(std::make_unique<Thing>(Thing{int(made.size())}));
                            return made.back().get();
                          },
                          {},
                          {},
                          {}},
                         true, 10, 1000, "test pool");
  std::vector<Thing*> busy;
  for (int i = 0; i < 300; ++i) busy.push_back(pool.Get());
  std::vector<Thing*> idle;
  for (int round = 0; round < 6; ++round) {
    // Give back every third (a different stretch each round), then take some again.
    for (size_t i = round % 3; i < busy.size(); i += 3) {
      EXPECT_TRUE(pool.Release(busy[i]));
      idle.push_back(busy[i]);
      busy[i] = nullptr;
    }
    std::erase(busy, nullptr);
    for (Thing* t : idle) EXPECT_FALSE(pool.Release(t)) << "idle: refused";
    for (int k = 0; k < 40 && !idle.empty(); ++k) {
      Thing* t = pool.Get();
      EXPECT_EQ(t, idle.back()) << "the last released comes out";
      idle.pop_back();
      busy.push_back(t);
    }
  }
  for (Thing* t : busy) EXPECT_FALSE(pool.IsIdle(t));
  for (Thing* t : busy) EXPECT_TRUE(pool.Release(t)) << "busy: taken back";
  EXPECT_EQ(made.size(), 300u) << "nothing made beyond the first 300";
}

TEST(Pool, KeepsAtMostMaxIdleAndDestroysTheRest) {
  int destroyed = 0;
  std::vector<std::unique_ptr<Thing>> made;
  ObjectPool<Thing> pool({[&] {
                            made.push_back(std::make_unique<Thing>());
                            return made.back().get();
                          },
                          nullptr, nullptr, [&](Thing*) { ++destroyed; }},
                         true, 1, 2);
  Thing* t[3] = {pool.Get(), pool.Get(), pool.Get()};
  for (Thing* x : t) pool.Release(x);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace rf
