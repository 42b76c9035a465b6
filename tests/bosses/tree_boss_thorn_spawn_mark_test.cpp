// The thorn mark: it warns where it lies for its delay, then becomes one of
// its thorn templates, picked uniformly, and goes; an empty list grows nothing.
#include "bosses/tree_boss_thorn_spawn_mark.h"

#include <gtest/gtest.h>

#include "enemies/danger_zone.h"
#include "platform/copy_pools.h"
#include "tree_boss_world.h"

namespace rf::testing {
namespace {

TEST_F(TreeBossTest, EachMarkGrowsOneThornOfItsListPickedUniformly) {
  int thorns = 0, children = 0;
  for (int i = 0; i < 40; ++i) {
    Vec2 at = home() + Vec2{-6.0f + static_cast<float>(i % 8) * 1.5f, 4.0f + static_cast<float>(i / 8) * 1.5f};
    GameObject* o = CopyPoolsOf(world.scene()).Take("Tree Boss Thorn Mark", at);
    auto* mark = o->GetComponent<TreeBossThornSpawnMark>();
    ASSERT_EQ(mark->thornPrefabs.size(), 2u);
    EXPECT_TRUE(mark->GetComponent<DangerZone>()->Contains(at));
    world.Seconds(mark->spawnDelay + 0.05);
    EXPECT_FALSE(o->activeInHierarchy()) << "the mark is gone";
    int t = CountEnemiesNamed("Tree Thorn"), c = CountEnemiesNamed("Tree Child");
    EXPECT_EQ(t + c, thorns + children + 1) << "one enemy per mark";
    thorns = t;
    children = c;
    for (Enemy* e : All<Enemy>()) e->StopNavmMesh = true;
  }
  EXPECT_GE(thorns, 10);
  EXPECT_GE(children, 10);
}

TEST_F(TreeBossTest, AMarkWithNoThornsGrowsNothing) {
  GameObject* o = CopyPoolsOf(world.scene()).Take("Tree Boss Thorn Mark", home() + Vec2{3, 3});
  o->GetComponent<TreeBossThornSpawnMark>()->thornPrefabs.clear();
  world.Seconds(1.2);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(CountEnemiesNamed("Tree Thorn") + CountEnemiesNamed("Tree Child"), 0);
}

}  // namespace
}  // namespace rf::testing
