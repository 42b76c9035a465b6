// The broken camera's burning ring: its damage by level, its pace, its reach,
// and that it goes with the player.
#include "loadout/hot_zone.h"

#include "summons_fixture.h"

namespace rf::testing_loadout {
namespace {

// 3 x (1 + 0.1 x 10) = 6 a burn, a burn every 0.5 s, only inside the radius of 3.
TEST_F(SummonsTest, AtLevelTenTheHotZoneBurnsSixTwiceASecond) {
  StartRun();
  auto* levels = scene().FindObjectOfType<PlayerLevelManager>();
  levels->currentLevel = 10;
  Dummy* inside = MakeDummy({2.5f, 0});
  Dummy* outside = MakeDummy({0, -4});
  Summon("BrokenCameraMemoricall");
  HotZone* zone = Find<HotZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->currentDamage, 6);
  EXPECT_EQ(zone->gameObject().localScale(), (Vec2{3, 3})) << "the ring shows the radius";
  Seconds(2.1);
  EXPECT_EQ(inside->hits, 4);
  EXPECT_FLOAT_EQ(inside->damage, 24);
  EXPECT_EQ(inside->lastType, DamageType::normal);
  EXPECT_EQ(outside->hits, 0);
  Seconds(1);
  EXPECT_EQ(inside->hits, 6);
  // A level-up raises the burn at once.
  levels->currentLevel = 11;
  levels->OnLevelUpEvent.Raise();
  EXPECT_FLOAT_EQ(zone->currentDamage, 3 * (1 + 0.1f * 11));
}

TEST_F(SummonsTest, TheHotZoneFollowsThePlayer) {
  StartRun();
  Summon("BrokenCameraMemoricall");
  HotZone* zone = Find<HotZone>();
  ASSERT_NE(zone, nullptr);
  player().gameObject().SetPosition(PlayerAt() + Vec2{3, -2});
  Step(3);
  EXPECT_LT(Distance(zone->gameObject().position(), PlayerAt()), 1e-4f);
}

}  // namespace
}  // namespace rf::testing_loadout
