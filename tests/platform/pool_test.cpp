// Object pools: the last released comes out first, a double release is
// refused, and at most the idle maximum is kept.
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
