// The paint can: thrown in an arc, shot once it has landed, bursting into a
// fire blast that can set off other cans, or shrinking away unshot.
#include "loadout/paint_can.h"

#include <gtest/gtest.h>

#include "loadout/paint_can_memoricall.h"
#include "thrown_summons_fixture.h"
#include "weapons/projectile.h"
#include "weapons/weapon.h"

namespace rf::testing_loadout {
namespace {

TEST_F(ThrownSummonsTest, APaintCanIgnoresDamageInFlightAndBurstsATenthOfASecondAfterItsHealthRunsOut) {
  StartRun();
  PaintCan* can = Summon<PaintCan>("Paint Can", PlayerAt());
  Step();
  ASSERT_TRUE(can->isFlying);
  EXPECT_FALSE(can->gameObject().Find("Hitbox")->activeSelf()) << "no hitbox to shoot in flight";
  can->GetDamage(100);
  EXPECT_FLOAT_EQ(can->currentHp, 5) << "level 0: 5 hit points, none lost in flight";
  EXPECT_FALSE(can->exploded);

  ASSERT_TRUE(StepUntil([&] { return !can->isFlying; })) << "a flight lasts 1.5 s";
  EXPECT_TRUE(can->gameObject().Find("Hitbox")->activeSelf());
  Vec2 at = can->gameObject().position();
  SummonTarget* near = MakeTarget(at + Vec2{2, 0});
  SummonTarget* far = MakeTarget(at + Vec2{6, 0});
  can->GetDamage(4);
  EXPECT_FALSE(can->exploded) << "1 hit point left";
  can->GetDamage(1);
  EXPECT_TRUE(can->exploded);
  Step(5);  // 0.083 s
  EXPECT_TRUE(near->hits.empty()) << "the burst waits 0.1 s";
  EXPECT_TRUE(can->gameObject().activeInHierarchy());
  Step(2);  // 0.117 s
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_FLOAT_EQ(near->hits[0].amount, 10);
  EXPECT_EQ(near->hits[0].type, DamageType::explosive);
  ASSERT_EQ(near->burns.size(), 1u);
  EXPECT_FLOAT_EQ(near->burns[0].first, 8);
  EXPECT_FLOAT_EQ(near->burns[0].second, 5);
  ASSERT_EQ(near->knocks.size(), 1u);
  EXPECT_NEAR(near->knocks[0].first, 250 * (1 - 2.0f / 4), 1e-3);
  EXPECT_TRUE(far->hits.empty()) << "beyond the radius of 4";
  EXPECT_FALSE(can->gameObject().activeInHierarchy()) << "gone back to its pool";
}

// A shot of the player's gun, flying into the can, hits its hitbox like an
// enemy's: not in flight (the hitbox is off), and once it has landed.
TEST_F(ThrownSummonsTest, ThePlayersShotsHitALandedCan) {
  StartRun();
  PaintCan* can = Summon<PaintCan>("Paint Can", PlayerAt());
  Weapon* gun = player().GetCurrentWeapon();
  ASSERT_NE(gun, nullptr);
  auto shoot = [&] {
    Projectile* p = gun->ProjectilePool.Get();
    p->gameObject().SetParent(nullptr);
    p->gameObject().SetPosition(can->gameObject().position() - Vec2{1, 0});
    p->gameObject().SetRotation(0);
    p->ProjectileSetup(20, 4, 5, 0, 0, 1, false, false, 0, false, false);
  };
  Step();
  shoot();
  Step(10);
  EXPECT_FLOAT_EQ(can->currentHp, 5) << "in flight the shot passes by";
  ASSERT_TRUE(StepUntil([&] { return !can->isFlying; }));
  shoot();
  Step(10);
  EXPECT_TRUE(can->exploded) << "5 damage on 5 hit points";
}

TEST_F(ThrownSummonsTest, ABurstingCanSetsOffALandedCanInItsReach) {
  StartRun();
  PaintCan* first = Summon<PaintCan>("Paint Can", PlayerAt());
  PaintCan* second = Summon<PaintCan>("Paint Can", PlayerAt());
  ASSERT_TRUE(StepUntil([&] { return !first->isFlying; })) << "a flight lasts 1.5 s";
  ASSERT_TRUE(StepUntil([&] { return !second->isFlying; })) << "a flight lasts 1.5 s";
  // Placed side by side, the second well within the first's reach.
  first->gameObject().SetPosition(PlayerAt() + Vec2{0, 3});
  second->gameObject().SetPosition(PlayerAt() + Vec2{2, 3});
  Step();
  first->GetDamage(5);
  Step(7);
  EXPECT_FALSE(first->gameObject().activeInHierarchy());
  EXPECT_TRUE(second->exploded) << "the blast hit the second can's hitbox";
  EXPECT_TRUE(second->gameObject().activeInHierarchy()) << "it bursts 0.1 s later";
  Step(7);
  EXPECT_FALSE(second->gameObject().activeInHierarchy());
}

TEST_F(ThrownSummonsTest, AnUnshotCanShrinksAwayAfterItsLife) {
  StartRun();
  PaintCan* can = Summon<PaintCan>("Paint Can", PlayerAt());
  Vec2 full = can->gameObject().localScale();
  Seconds(9.9);
  EXPECT_TRUE(can->gameObject().activeInHierarchy());
  EXPECT_EQ(can->gameObject().localScale(), full);
  Seconds(0.3);
  EXPECT_TRUE(can->gameObject().activeInHierarchy());
  EXPECT_LT(can->gameObject().localScale().x, full.x) << "shrinking after 10 s";
  Seconds(0.4);
  EXPECT_FALSE(can->gameObject().activeInHierarchy()) << "gone about 10.5 s after it was thrown";
}

// A finished reload throws a can by the memoricall's chance: always at
// 100, never at 0, and nothing once the memoricall is let go.
TEST_F(ThrownSummonsTest, AFinishedReloadThrowsACanByTheMemoricallsChance) {
  StartRun();
  auto* memo = static_cast<PaintCanMemoricall*>(TakeKind("PaintCanMemoricall"));
  Weapon* gun = player().GetAllWeapons().front();
  auto cans = [this] {
    return CopyPoolsOf(scene()).MadeCount("Paint Can") - CopyPoolsOf(scene()).IdleCount("Paint Can");
  };
  memo->spawnChance = 100;
  gun->OnReloadComplete.Raise();
  EXPECT_EQ(cans(), 1);
  memo->spawnChance = 0;
  for (int i = 0; i < 20; ++i) gun->OnReloadComplete.Raise();
  EXPECT_EQ(cans(), 1);
  memo->spawnChance = 100;
  memo->OnMemoricallDeactivate();
  gun->OnReloadComplete.Raise();
  EXPECT_EQ(cans(), 1);
}

}  // namespace
}  // namespace rf::testing_loadout
