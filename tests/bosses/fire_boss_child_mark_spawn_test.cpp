// The mark of a fire child: the child bursts out at full health after
// SpawnDelay, with fire, and the mark is gone.
#include "bosses/fire_boss_child_mark_spawn.h"

#include <gtest/gtest.h>

#include "boss_world.h"
#include "enemies/enemy_fire_field.h"
#include "platform/copy_pools.h"

namespace rf::testing {
namespace {

class FireBossChildMarkSpawnTest : public BossTest {};

TEST_F(FireBossChildMarkSpawnTest, AChildComesOutAfterTheDelay) {
  GameObject* o = CopyPoolsOf(world.scene()).Take("Fire Boss Child Mark Spawn", home() + Vec2{4, 0});
  float delay = o->GetComponent<FireBossChildMarkSpawn>()->SpawnDelay;
  world.Seconds(delay - 0.1);
  EXPECT_EQ(Count<FireChild>(), 0);
  world.Seconds(0.2);
  auto children = world.scene().FindObjectsOfType<FireChild>();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_FLOAT_EQ(children[0]->hp, children[0]->initHP);
  EXPECT_EQ(Count<EnemyFireField>(), 1);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace rf::testing
