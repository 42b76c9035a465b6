// A fire rain mark: its fireball lands 1 + 15 / 6 = 3.5 s after the mark is
// placed (the defaults), leaving a fire field; the mark warns until then.
#include "bosses/ground_mark_fire.h"

#include <gtest/gtest.h>

#include "boss_world.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_fire_field.h"
#include "platform/copy_pools.h"

namespace rf::testing {
namespace {

class GroundMarkFireTest : public BossTest {};

TEST_F(GroundMarkFireTest, TheFireballLandsAfterItsDelayAndFallAndLeavesFire) {
  for (int round = 0; round < 2; ++round) {  // the second from the pool
    SCOPED_TRACE(round);
    GameObject* o = CopyPoolsOf(world.scene()).Take("Ground Mark Fire", home() + Vec2{3, 3});
    auto* mark = o->GetComponent<GroundMarkFire>();
    auto* zone = o->GetComponent<DangerZone>();
    int fires = Count<EnemyFireField>();
    world.Seconds(3.4);
    EXPECT_TRUE(mark->move);
    EXPECT_TRUE(zone->active);
    EXPECT_EQ(Count<EnemyFireField>(), fires);
    world.Seconds(0.2);
    EXPECT_EQ(Count<EnemyFireField>(), fires + 1);
    EXPECT_FALSE(o->activeSelf()) << "the mark is gone";
    EXPECT_FALSE(zone->active);
  }
}

}  // namespace
}  // namespace rf::testing
