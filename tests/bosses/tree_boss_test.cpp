// The tree boss with its shipped template: the attack rhythm (the roll
// against running chances, the phase change opening with pollination), the
// throws that wait for the animation's release event, the thorns under the
// player, the jump stomp with its landing zone, and a warm fight frame.
#include "bosses/tree_boss.h"

#include <gtest/gtest.h>

#include "bosses/tree_boss_rotating_thorn_projectile.h"
#include "bosses/tree_boss_seed.h"
#include "bosses/tree_boss_thorn_spawn_mark.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_projectile.h"
#include "support/allocation_counter/allocation_counter.h"
#include "tree_boss_world.h"

namespace rf::testing {
namespace {

using Type = TreeBoss::AttackType;

// With chances 25, 20 and 35 the running sums are 25, 45 and 80, and a sum equal to the roll
// counts as reaching it: 25 still picks index 0, while 25.5 passes the first sum and picks index
// 1. The result is an index into the phase's list, or -1 for no attack.
TEST_F(TreeBossTest, TheRollPicksTheFirstAttackWhoseRunningChanceReachesIt) {
  TreeBoss& b = Boss({-8, 0});
  b.phaseOneAttacks = {{Type::ThrowingClusterBomb, 25}, {Type::Stomp, 20}, {Type::SummonThorn, 35}};
  struct Case {
    float roll;
    int chosen;
  };
  // The chances add up to 80: a roll above it starts nothing.
  const Case cases[] = {{0, 0}, {25, 0}, {25.5f, 1}, {45, 1}, {46, 2}, {80, 2}, {80.5f, -1}, {100, -1}};
  for (const Case& c : cases) EXPECT_EQ(b.ChooseAttack(c.roll), c.chosen) << c.roll;
}

// The only attack has chance 0, so the running total is 0 and a roll above that picks nothing.
// Such a roll also schedules no new one, so the boss goes on chasing until something else starts
// an attack.
TEST_F(TreeBossTest, ARollPastTheTotalLeavesTheBossChasingForGood) {
  TreeBoss& b = Boss({-8, 0});
  b.phaseOneAttacks = {{Type::Stomp, 0}};
  b.InvokeAttack();
  world.Seconds(6);
  EXPECT_TRUE(b.allowToChase);
  EXPECT_FALSE(b.AttackRunning());
  EXPECT_FALSE(b.IsInvoking("InvokeAttack"));
}

// The boss is made with its animator stopped, so five seconds pass without the release event and
// the attack stays open: still running, with the chase held back.
TEST_F(TreeBossTest, AThrowWaitsForTheReleaseEventThenThrowsAndChases) {
  struct Case {
    Type type;
    bool turret;
  };
  for (Case c : {Case{Type::ThrowingClusterBomb, false}, Case{Type::ThrowTurret, true}}) {
    SCOPED_TRACE(c.turret);
    TreeBoss& b = Boss({-8, 0}, false);
    b.AttackActivator(c.type);
    world.Seconds(5);
    EXPECT_EQ(Count<EnemyClusterProjectile>() + Count<TreeBossRotatingThornProjectile>(), 0) << "no event, no throw";
    EXPECT_TRUE(b.AttackRunning());
    EXPECT_FALSE(b.allowToChase);
    // Calling the event receiver by hand stands in for the animation event. The throw itself ends
    // the attack, which is why the chase and the next InvokeAttack are expected one frame later.
    b.GetComponent<AnimatorAndTreeBossEventConnection>()->ThrowBomb();
    world.Frames(1);
    if (c.turret) {
      ASSERT_EQ(Count<TreeBossRotatingThornProjectile>(), 1);
    } else {
      auto bombs = All<EnemyClusterProjectile>();
      ASSERT_EQ(bombs.size(), 1u);
      EXPECT_TRUE(bombs[0]->dontUsePoolingSystem) << "destroyed after its burst, not pooled";
      EXPECT_FLOAT_EQ(bombs[0]->destroyDelay, b.clusterBombLifeTime);
    }
    EXPECT_TRUE(b.allowToChase);
    EXPECT_TRUE(b.IsInvoking("InvokeAttack"));
    // The next case begins by counting zero shots, so the boss and whatever it threw must be gone
    // first; the extra frame lets the destruction take effect.
    Destroy(&b.gameObject());
    for (auto* s : All<EnemyProjectile>()) Destroy(&s->gameObject());
    world.Frames(1);
  }
}

// Here the animator runs and nobody calls ThrowBomb, so a bomb within 1.5 s shows that the clip
// carries the event.
TEST_F(TreeBossTest, TheThrowAnimationReleasesTheBombByItself) {
  TreeBoss& b = Boss({-8, 0});
  b.AttackActivator(Type::ThrowingClusterBomb);
  EXPECT_TRUE(world.RunUntil([&] { return Count<EnemyClusterProjectile>() == 1; }, 1.5));
  EXPECT_TRUE(b.allowToChase);
}

TEST_F(TreeBossTest, ThornsGrowWhereThePlayerStoodAtTheFootStomp) {
  TreeBoss& b = Boss({-8, 0});
  Vec2 stood = home() + Vec2{1.5f, 0.5f};
  MovePlayer(stood);
  b.AttackActivator(Type::SummonThorn);
  // The charge lasts as long as the clip, so its length is read from the animator. Looking 0.1 s
  // before and 0.1 s after that moment pins the mark to the end of the clip.
  float charge = b.GetComponent<Animator>()->GetClipLength("Tree Boss Foot Stomp");
  ASSERT_GT(charge, 0);
  world.Seconds(charge - 0.1);
  EXPECT_EQ(Count<TreeBossThornSpawnMark>(), 0) << "the foot is still charging";
  world.Seconds(0.2);
  auto marks = All<TreeBossThornSpawnMark>();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(Distance(marks[0]->gameObject().position(), stood), 0, 1e-4f);
  EXPECT_TRUE(marks[0]->GetComponent<DangerZone>()->Contains(stood)) << "the mark warns";
  // Moving the player 4 units away separates the remembered spot from the current one; a thorn
  // within 0.3 of the old spot cannot have followed the player.
  MovePlayer(stood + Vec2{4, 0});
  float delay = marks[0]->spawnDelay;
  // The mark is already about 0.1 s old when found, so this wait ends about 0.1 s before it grows,
  // and the next 0.3 s carry it about 0.2 s past.
  world.Seconds(delay - 0.2);
  EXPECT_EQ(CountEnemiesNamed("Tree Thorn") + CountEnemiesNamed("Tree Child"), 0);
  world.Seconds(0.3);
  EXPECT_EQ(Count<TreeBossThornSpawnMark>(), 0);
  int grown = 0;
  for (Enemy* e : All<Enemy>())
    if ((e->gameObject().name() == "Tree Thorn" || e->gameObject().name() == "Tree Child") &&
        Distance(e->gameObject().position(), stood) < 0.3f)
      ++grown;
  EXPECT_EQ(grown, 1) << "one thorn, where the player stood, not where it is now";
}

// The waits follow the stomp's stages in order: delay, rise, zone chase, fall, rest. Each check
// looks shortly after a stage should have ended, so a change to the order of the stages must be
// matched here.
TEST_F(TreeBossTest, TheJumpStompLandsOnTheZoneThatChasedThePlayerAndHurtsWhatItCovers) {
  TreeBoss& b = Boss({-8, 0});
  b.dangerDurataion = 4;  // long enough for the zone to reach the player
  b.collisionDamage = 0;  // only the stomp hurts here
  Enemy& near = world.SpawnEnemy(home() + Vec2{2, 0});
  Enemy& far = world.SpawnEnemy(home() + Vec2{9, 9});
  // Both enemies stand still to keep their distances: one 2 units from the player, under the
  // blast, the other almost 13 units away, outside it.
  near.StopNavmMesh = far.StopNavmMesh = true;
  // A killed enemy may be destroyed before the checks, so they go through Refs, which test as
  // empty once the object is gone. For the near one, gone counts as dead.
  Ref<Enemy> nearOne = RefTo(&near), farOne = RefTo(&far);
  b.AttackActivator(Type::Stomp);
  world.Seconds(b.delayBeforeJump + 0.1);
  EXPECT_FALSE(b.gameObject().Find("Hitbox")->activeSelf()) << "untouchable in the air";
  world.Seconds(b.jumpTimeToSky + 0.1);
  ASSERT_NE(b.stompZone.get(), nullptr);
  DangerZone* zone = b.stompZone->GetComponent<DangerZone>();
  EXPECT_TRUE(zone->active);
  world.Seconds(b.dangerDurataion);
  EXPECT_NEAR(Distance(b.stompZone->position(), home()), 0, 0.5f) << "the zone followed the player";
  EXPECT_TRUE(zone->Contains(home()));
  // Damage is compared as a difference across the landing, so anything the player took earlier
  // does not count towards the stomp.
  float before = damageTaken();
  Vec2 landing = b.stompZone->position();
  world.Seconds(b.fallDuration + 0.02);
  // Landed on the zone (the crowd bodies push the boss off the player a little after).
  EXPECT_LT(Distance(b.gameObject().position(), landing), 1.3f);
  EXPECT_FLOAT_EQ(damageTaken() - before, b.stompPlayerDamage);
  EXPECT_TRUE(!nearOne || nearOne->dead) << "200 explosive damage";
  ASSERT_TRUE(farOne);
  EXPECT_FALSE(farOne->dead);
  EXPECT_FALSE(zone->active);
  EXPECT_TRUE(b.gameObject().Find("Hitbox")->activeSelf());
  world.Seconds(b.restAfterStomp + 0.1);
  EXPECT_TRUE(b.allowToChase);
}

TEST_F(TreeBossTest, ABossGoneMidJumpLeavesNoLiveLandingZone) {
  TreeBoss& b = Boss({-8, 0});
  b.AttackActivator(Type::Stomp);
  world.Seconds(b.delayBeforeJump + b.jumpTimeToSky + 0.5);
  ASSERT_NE(b.stompZone.get(), nullptr);
  // The Ref is copied out first because the boss's own member cannot be read once the boss is
  // destroyed.
  Ref<GameObject> zone = b.stompZone;
  Destroy(&b.gameObject());
  world.Frames(2);
  ASSERT_TRUE(zone);  // back in its pool
  EXPECT_FALSE(zone->activeInHierarchy());
  EXPECT_FALSE(zone->GetComponent<DangerZone>()->Contains(zone->position()));
}

// Health is set to 40% and a stomp is asked for, but the phase change takes its place. The current
// phase is a pointer to one of the boss's own lists, so it is compared by address.
TEST_F(TreeBossTest, AtTheThresholdTheNextAttackIsThePhaseChangeAndPhaseTwoOpensWithPollination) {
  TreeBoss& b = Boss({-8, 0});
  b.hp = b.initHP * 0.4f;
  b.AttackActivator(Type::Stomp);
  world.Seconds(b.phaseUpVfxDelay + 1.1);
  EXPECT_EQ(b.currentPhase, &b.phaseTwoAttacks);
  EXPECT_TRUE(b.GetComponent<Animator>()->IsInState("TreeBossPollination"));
  EXPECT_GT(b.gameObject().position().y, -1) << "no jump";
  float length = b.GetComponent<Animator>()->GetClipLength("TreeBossPollination");
  world.Seconds(length + 0.1);
  EXPECT_TRUE(b.allowToChase);
  // The boss chases again when the clip ends, while the last seeds may still be in the air; one
  // more flight time lets each of them land before the children are counted.
  world.Seconds(b.SeedFlyDuration + 0.1);
  EXPECT_EQ(CountEnemiesNamed("Tree Child"), 5) << "one seed per animation event, each grown into a tree child";
  // Once in phase two, an attack is the one chosen.
  b.AttackActivator(Type::SummonThorn);
  EXPECT_TRUE(world.RunUntil([&] { return Count<TreeBossThornSpawnMark>() == 1; }, 2));
}

// Each case changes one field of the shipped template. A value can be wrong by itself, against
// another field, or inside a list entry, where the error must name the inner field.
TEST_F(TreeBossTest, BadTuningIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* field;
    Json value;
    const char* named;
  };
  const Case cases[] = {
      {"stompRadius", -1, "stompRadius"},
      {"phase2StartAtHpPercent", 120, "phase2StartAtHpPercent"},
      {"SeedFlyDuration", 0, "SeedFlyDuration"},
      {"minChaseDuration", 9, "minChaseDuration"},  // above maxnChaseDuration
      {"phaseOneAttacks", Json::array({{{"AttackType", "Dance"}, {"AttackChance", 10}}}), "AttackType"},
      {"bossHitBox", "No Such Child", "bossHitBox"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOfChangedTemplate("Tree Boss", "TreeBoss", c.field, c.value);
    EXPECT_NE(error.find("changed.json"), std::string::npos) << c.field << ": " << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.field << ": " << error;
  }
}

TEST_F(TreeBossTest, AWarmFrameOfTheChaseAllocatesNothing) {
  TreeBoss& b = Boss({-8, 0});
  b.ChasePlayer();
  world.Seconds(0.5);
  // An attack starting during the measured two seconds would end the chase, so the pending one is
  // cancelled; the next half second settles the frames before counting starts. The last check
  // confirms the boss was still chasing.
  b.CancelInvoke("InvokeAttack");
  world.Seconds(0.5);
  player().CancelInvoke("Pulse");  // the stand-in's own pulse is no part of the fight
  rf::testing_alloc::AllocationCounter::Start(4);
  world.Seconds(2);
  EXPECT_EQ(rf::testing_alloc::AllocationCounter::Stop(), 0) << rf::testing_alloc::AllocationCounter::Traces();
  EXPECT_TRUE(b.allowToChase);
}

}  // namespace
}  // namespace rf::testing

namespace rf::testing {
namespace {

// The jump and the landing zone's chase, the turret spinning and firing:
// once their pools are ready, their frames allocate nothing.
TEST_F(TreeBossTest, WarmFramesOfTheJumpAndOfAFiringTurretAllocateNothing) {
  TreeBoss& b = Boss({-8, 0});
  b.collisionDamage = b.stompPlayerDamage = 0;
  player().CancelInvoke("Pulse");
  b.AttackActivator(Type::Stomp);  // a first stomp readies the zone's and the blast's copies
  world.Seconds(b.delayBeforeJump + b.jumpTimeToSky + b.dangerDurataion + b.fallDuration + b.restAfterStomp + 0.2);
  // The finished stomp scheduled another attack; cancelling it leaves the second stomp as the only
  // one running.
  b.CancelInvoke("InvokeAttack");
  b.AttackActivator(Type::Stomp);
  world.Seconds(b.delayBeforeJump + 0.1);
  rf::testing_alloc::AllocationCounter::Start(4);
  // Counting starts 0.1 s into the jump and ends 0.1 s before the fall, so it covers the rise and
  // the zone's chase but not the landing.
  world.Seconds(b.jumpTimeToSky + b.dangerDurataion - 0.2);
  EXPECT_EQ(rf::testing_alloc::AllocationCounter::Stop(), 0) << rf::testing_alloc::AllocationCounter::Traces();
  ASSERT_NE(b.stompZone.get(), nullptr);

  auto& turret = Make<TreeBossRotatingThornProjectile>("Tree Boss Turret", home() + Vec2{-4, 6});
  // Speed 0 keeps the turret in place, and it roots after 0.2 s. With a 1 s start delay the first
  // shot comes at about 1.2 s, before counting starts at 1.5 s; at one shot every 0.75 s, more
  // follow within the measured two seconds.
  turret.Setup(0, 1, 0.2f, {1, 0});
  turret.projLifeTime = 0.5f;  // its shots end short of the player (a shot that hits is destroyed for good)
  world.Seconds(1.5);          // rooted, crown grown, first shots fired
  ASSERT_GT(turret.shotsFired, 0);
  rf::testing_alloc::AllocationCounter::Start(4);
  world.Seconds(2);
  EXPECT_EQ(rf::testing_alloc::AllocationCounter::Stop(), 0) << rf::testing_alloc::AllocationCounter::Traces();
  // More than two shots in all shows that the turret really fired while allocations were being
  // counted.
  EXPECT_GT(turret.shotsFired, 2);
}

}  // namespace
}  // namespace rf::testing
