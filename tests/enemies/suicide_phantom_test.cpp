// The suicide phantom: it holds back at attackRadius, then rushes with its
// danger zone on over the rush's path, invulnerable, and detonates on the
// player; rushing into another enemy it detonates there, hurting every enemy
// in the blast but itself; killed before its rush it still blows up.
#include "enemies/suicide_phantom.h"

#include "enemies/danger_zone.h"
#include "platform/time.h"
#include "trait_world.h"

namespace rf::testing {
namespace {

// The phantom destroys itself when it detonates, so the tests that wait for this hold it through a
// Ref, which turns false once the object is gone. A plain reference would be left dangling.
class SuicidePhantomTest : public TraitTest {
 protected:
  // Whether `e` is gone within `seconds`.
  bool GoneWithin(Ref<SuicidePhantom>& e, double seconds) {
    return world.RunUntil([&] { return !e; }, seconds);
  }
};

TEST_F(SuicidePhantomTest, ItKeepsItsDistanceThenRushesWithItsDangerZoneOnAndDetonatesOnThePlayer) {
  StandInPlayer& player = world.player();
  // Ten units out is beyond attackRadius, so the phantom has to walk up before it can rush.
  Ref<SuicidePhantom> s(&Make<SuicidePhantom>("Suicide Phantom", {10, 0}));
  DangerZone* zone = s->Zone();
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->active);
  ASSERT_TRUE(world.RunUntil([&] { return s->startRush; }, 6));
  // Taken as soon as startRush is seen, before the rush has carried the phantom any closer. The
  // two checks below leave it half a unit either way around attackRadius.
  float distance = Distance(s->gameObject().position(), PlayerAt());
  EXPECT_LT(distance, s->attackRadius + 0.5f);
  EXPECT_GT(distance, s->attackRadius - 0.5f) << "it came no nearer than it had to";
  EXPECT_TRUE(s->invulnerable);
  EXPECT_TRUE(zone->active);
  EXPECT_TRUE(zone->Contains(PlayerAt())) << "the zone lies over the path to the player";
  // The phantom comes along the x axis, so a point 3 above the player lies to the side of its
  // path. The zone must cover the path without reaching that far out.
  EXPECT_FALSE(zone->Contains(PlayerAt() + Vec2{0, 3}));
  float hp = s->hp;
  s->GetDamage(100);
  EXPECT_EQ(s->hp, hp) << "invulnerable while rushing";
  world.Seconds(s->attackStartDelay / 2);
  EXPECT_LT(Distance(s->gameObject().position(), PlayerAt()), distance + 0.01f) << "still winding up";
  // The clock starts halfway through the wind-up, so the 2.5 s below include the rest of the delay
  // as well as the rush.
  double start = Time::time();
  int hits = player.hitsTaken;
  ASSERT_TRUE(GoneWithin(s, 4)) << "it detonated";
  EXPECT_LT(Time::time() - start, 2.5) << "on reaching the player, long before the rush time ran out";
  EXPECT_GE(player.hitsTaken - hits, 1);
  // Blowing itself up counts as a kill too.
  EXPECT_EQ(world.gm().GetKilledEnemiesNumber(), 1);
}

TEST_F(SuicidePhantomTest, RushingIntoAnotherEnemyItDetonatesThereHurtingEveryEnemyButItself) {
  // The blocker stands on the straight line from the phantom at {7, 0} to the player at the
  // origin. From the blocker, the second enemy is about 2.2 away and the third about 8, one inside
  // the blast and one outside.
  Enemy& blocker = world.SpawnEnemy({3, 0}, 5);
  Enemy& beside = world.SpawnEnemy({4, 2}, 5);
  Enemy& away = world.SpawnEnemy({4, 8}, 5);
  for (Enemy* e : {&blocker, &beside, &away}) e->StopNavmMesh = true;
  Ref<SuicidePhantom> s(&Make<SuicidePhantom>("Suicide Phantom", {7, 0}, 2));
  world.Frames(1);
  // Started by hand, since the test is about the rush and not the approach.
  s->StartRush();
  // Read now because the phantom no longer exists when the damage is compared.
  float damage = s->currentDamage;
  int hits = world.player().hitsTaken;
  Vec2 last;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        // Updated only while the phantom exists, so after the wait it holds the last position seen
        // before the detonation.
        if (s) last = s->gameObject().position();
        return !s;
      },
      s->attackStartDelay + s->maxRushTime - 0.5))
      << "detonated before its rush time ran out";
  EXPECT_LT(Distance(last, blocker.gameObject().position()), 1) << "where it met the enemy";
  EXPECT_FLOAT_EQ(blocker.currentMaxHp - blocker.hp, damage);
  EXPECT_FLOAT_EQ(beside.currentMaxHp - beside.hp, damage);
  EXPECT_EQ(away.hp, away.currentMaxHp);
  EXPECT_EQ(world.player().hitsTaken, hits) << "the player stood out of the blast";
}

TEST_F(SuicidePhantomTest, KilledBeforeItsRushItStillBlowsUp) {
  Enemy& near = world.SpawnEnemy({9, 1}, 5);
  near.StopNavmMesh = true;
  SuicidePhantom& s = Make<SuicidePhantom>("Suicide Phantom", {9, 0});
  s.StopNavmMesh = true;
  world.Frames(1);
  // No frame runs between the killing hit and the check, so the blast has to happen within this
  // call. The phantom's own damage can still be read right after it.
  s.GetDamage(s.hp);
  EXPECT_FLOAT_EQ(near.currentMaxHp - near.hp, s.currentDamage);
}

}  // namespace
}  // namespace rf::testing
