// A scene's pools of template copies: a recycled copy is hidden and taken
// again (woken afresh, placed, at its template's scale) instead of a new one
// being made; a delayed recycle left over from an earlier use never reaches
// the next one; an object made any other way is destroyed by Recycle.
#include "platform/copy_pools.h"

#include <gtest/gtest.h>

#include "lifecycle_fixture.h"
#include "platform/scene.h"
#include "platform/templates.h"

namespace rf::testing_lifecycle {
namespace {

TEST_F(LifecycleTest, ARecycledCopyIsTakenAgainAfreshAndItsOldDelayedRecycleIsDropped) {
  Templates::Register("pooled-probe", [](GameObject& o) {
    o.AddComponent<Probe>("p");
    o.SetLocalScale({2, 2});
  });
  Scene& s = engine.activeScene();
  CopyPools& pools = CopyPoolsOf(s);
  GameObject* a = pools.Take("pooled-probe", {1, 1});
  a->SetLocalScale({7, 7});  // its user scales it (a blast's flash)
  Recycle(a, 0.5f);          // and means it to go back later...
  Recycle(a);                // ...but it goes back now
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pools.IdleCount("pooled-probe"), 1);

  journal.clear();
  GameObject* b = pools.Take("pooled-probe", {3, 4}, 90);
  EXPECT_EQ(b, a) << "the idle copy, not a new one";
  EXPECT_EQ(CountOf("p.OnEnable"), 1) << "woken again";
  EXPECT_EQ(b->position(), Vec2(3, 4));
  EXPECT_FLOAT_EQ(b->rotation(), 90);
  EXPECT_EQ(b->localScale(), Vec2(2, 2)) << "back at its template's scale";
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_TRUE(b->activeSelf()) << "the first use's delayed recycle never reaches the second";
  EXPECT_EQ(pools.MadeCount("pooled-probe"), 1);

  Recycle(b, 0.25f);
  for (int i = 0; i < 20; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(b->activeSelf()) << "a delayed recycle of the copy's own use comes due";

  GameObject* plain = Templates::Instantiate("pooled-probe", {}, 0, nullptr, &s);
  Ref<GameObject> kept(plain);
  Recycle(plain);
  for (int i = 0; i < 1; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(kept) << "not from a pool: destroyed";
}

// Prewarm makes new copies up to the count asked for, all idle, and makes
// none when the pool already has that many (taken or idle).
TEST_F(LifecycleTest, PrewarmMakesIdleCopiesUpToItsCountOnce) {
  Templates::Register("prewarmed-probe", [](GameObject& o) { o.AddComponent<Probe>("q"); });
  CopyPools& pools = CopyPoolsOf(engine.activeScene());
  pools.Prewarm("prewarmed-probe", 3);
  EXPECT_EQ(pools.MadeCount("prewarmed-probe"), 3);
  EXPECT_EQ(pools.IdleCount("prewarmed-probe"), 3);
  GameObject* taken = pools.Take("prewarmed-probe", {});
  pools.Prewarm("prewarmed-probe", 3);
  EXPECT_EQ(pools.MadeCount("prewarmed-probe"), 3) << "the taken copy still counts";
  EXPECT_EQ(pools.IdleCount("prewarmed-probe"), 2);
  EXPECT_TRUE(taken->activeSelf());
}

}  // namespace
}  // namespace rf::testing_lifecycle
