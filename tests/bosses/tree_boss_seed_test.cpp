// A pollination seed: its arc peaks arcHeight above the straight line
// halfway through its flight, and on landing it becomes a tree child.
#include "bosses/tree_boss_seed.h"

#include <gtest/gtest.h>

#include "tree_boss_world.h"

namespace rf::testing {
namespace {

TEST_F(TreeBossTest, ASeedPeaksItsHeightAboveTheLineHalfwayAndGrowsWhereItLands) {
  Vec2 from = home() + Vec2{-6, -3};
  Vec2 to = from + Vec2{4, 0};
  auto& seed = Make<TreeBossSeed>("Tree Boss Seed", from);
  seed.Launch(from, to, 1.5f, 2);
  struct Case {
    float t;
    Vec2 expected;
  };
  for (Case c : {Case{0.25f, from + Vec2{1, 1.5f}}, Case{0.5f, from + Vec2{2, 2}}, Case{1, to}})
    EXPECT_NEAR(Distance(seed.PointAt(c.t), c.expected), 0, 1e-4f) << c.t;
  world.Seconds(0.75);
  EXPECT_NEAR(seed.gameObject().position().y - from.y, 2, 0.05f) << "the peak, halfway";
  EXPECT_NEAR(seed.gameObject().position().x - from.x, 2, 0.1f);
  EXPECT_EQ(CountEnemiesNamed("Tree Child"), 0);
  Ref<GameObject> object = &seed.gameObject();
  world.Seconds(0.8);
  EXPECT_TRUE(!object || !object->activeInHierarchy());
  auto children = All<Enemy>();
  int at = 0;
  for (Enemy* e : children)
    if (e->gameObject().name() == "Tree Child" && Distance(e->gameObject().position(), to) < 0.3f) ++at;
  EXPECT_EQ(at, 1);
}

}  // namespace
}  // namespace rf::testing
