// The fire phantom boss with its real template: the weighted attack choice,
// the one phase change at half health opening with a child summon, the
// stomp's ring, the dash, the summon's shield and call, its death, and the
// warm frames of its fight.
#include "bosses/fire_phantom_boss.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "boss_world.h"
#include "bosses/lava_shield.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_fire_field.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/allocation_counter/allocation_counter.h"
#include "weapons/crystal_flower.h"

namespace rf::testing {
namespace {

using A = AttackType;

class FirePhantomBossTest : public BossTest {};

TEST_F(FirePhantomBossTest, TheRollPicksTheFirstEntryWhoseRunningSumReachesIt) {
  FirePhantomBoss& b = Boss();
  b.phaseOneAttacks = {{A::DashAttack, 30}, {A::StompAttack, 0}, {A::FireRain, 50}};  // adds up to 80
  b.currentPhase = &b.phaseOneAttacks;
  struct Case {
    float r;
    int chosen;
  };
  const Case cases[] = {{0, 0}, {30, 0}, {30.01f, 2}, {80, 2}, {80.01f, -1}, {100, -1}};
  for (const Case& c : cases) EXPECT_EQ(b.ChooseAttack(c.r), c.chosen) << c.r;
}

TEST_F(FirePhantomBossTest, ARollBeyondTheTableLeavesTheBossChasingForGood) {
  FirePhantomBoss& b = Boss();
  b.phaseOneAttacks.clear();  // every roll lands beyond a total of 0
  b.CancelInvoke("InvokeAttack");
  b.minChaseDuration = b.maxnChaseDuration = 0.5f;
  b.ChasePlayer();
  world.Seconds(1);
  ASSERT_FALSE(b.IsInvoking("InvokeAttack")) << "the choice was made";
  world.Seconds(3);
  EXPECT_FALSE(b.attacking);
  EXPECT_TRUE(b.allowToChase);
  EXPECT_FALSE(b.IsInvoking("InvokeAttack")) << "no further attack is scheduled";
}

TEST_F(FirePhantomBossTest, APhaseChangesOnceAtTheNextChoiceAfterHalfHealthAndOpensWithASummon) {
  FirePhantomBoss& b = Boss();
  b.delayBeforeStomp = 2;
  b.hp = b.initHP * 0.6f;
  b.AttackActivator(A::StompAttack);
  world.Frames(2);
  b.GetDamage(b.initHP * 0.2f);  // 60 % to 40 % by one hit
  world.Frames(2);
  EXPECT_FALSE(b.phaseTwo) << "the running attack goes on";
  EXPECT_EQ(b.runningAttack, A::StompAttack);

  b.AttackActivator(A::DashAttack);
  EXPECT_TRUE(b.phaseTwo);
  EXPECT_TRUE(b.changingPhase);
  world.Seconds(b.phase2VfxDelay + 1.5f + 0.1f);
  EXPECT_EQ(b.currentPhase, &b.phaseTwoAttacks);
  EXPECT_EQ(b.runningAttack, A::ChildSummon) << "the second phase opens with a child summon";
  EXPECT_TRUE(b.invulnerable) << "the summoning boss cannot be hit";

  b.AttackActivator(A::DashAttack);  // still below half: no second change
  EXPECT_FALSE(b.changingPhase);
  EXPECT_EQ(b.runningAttack, A::DashAttack);
}

TEST_F(FirePhantomBossTest, TheStompThrowsARingOf360OverTheStepShotsAfterItsWarning) {
  const struct {
    float step;
    int shots;
  } cases[] = {{20, 18}, {45, 8}, {7, 51}, {360, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    FirePhantomBoss& b = Boss();
    b.degreeBetweenProjectiles = c.step;
    b.randomStartDirection = false;
    int before = ActiveShots();
    b.AttackActivator(A::StompAttack);
    world.Frames(1);
    auto* zone = b.gameObject().Find(b.dangerZoneMark)->GetComponent<DangerZone>();
    EXPECT_TRUE(zone->active) << "the warning is on while the stomp can be dodged";
    world.Seconds(b.delayBeforeStomp + b.fireProjectileDelay + 0.1f);
    EXPECT_EQ(ActiveShots() - before, c.shots);
    EXPECT_FALSE(zone->active);
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(FirePhantomBossTest, ADashWarnsThenRunsPastThePlayerOrStopsAtItsTimeLimit) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    FirePhantomBoss& b = Boss({-6, 0});
    GameObject* block = nullptr;
    if (wall) {  // the player stands by a wall the dash cannot pass
      block = world.scene().CreateObject("Wall");
      block->SetPosition(home() + Vec2{2.5f, 0});  // the wall stays on the dash's line
      block->AddComponent<Rigidbody>()->SetBodyType(BodyType::Static);
      auto* box = block->AddComponent<BoxCollider>();
      box->size = Vec2{1, 20};
    }
    int fires = Count<EnemyFireField>();
    b.AttackActivator(AttackType::DashAttack);
    world.Frames(1);
    auto* alert = b.gameObject().Find(b.dashZoneAlert)->GetComponent<DangerZone>();
    EXPECT_TRUE(alert->active) << "the path is marked before the dash";
    EXPECT_TRUE(alert->Contains(home())) << "and it runs through the player";
    Vec2 aimedAt = home();
    MovePlayer(home() + Vec2{0, 6});  // who steps out of it
    float start = static_cast<float>(Time::time());
    ASSERT_TRUE(world.RunUntil([&] { return !b.attacking; }, 10));
    float took = static_cast<float>(Time::time()) - start;
    EXPECT_FALSE(alert->active);
    EXPECT_GT(Count<EnemyFireField>(), fires) << "fire left along the way";
    // From 6 units before the player to 15 past it at 5 a second: 4.2 s, so
    // the time limit of 4 s ends both.
    EXPECT_NEAR(took, b.dashStartDelay + b.maxDashDuration, 0.1f);
    float x = b.gameObject().position().x - aimedAt.x;
    if (wall)
      EXPECT_LT(x, 2.5f) << "held by the wall";
    else
      EXPECT_GT(x, 12) << "far past the player";
    Destroy(&b.gameObject());
    if (block) Destroy(block);
    MovePlayer(aimedAt);
    world.Frames(1);
  }
}

TEST_F(FirePhantomBossTest, AStepOfZeroDegreesIsBadContent) {
  std::string error = ErrorOfChangedTemplate("Fire Phantom Boss", "FirePhantomBoss", "degreeBetweenProjectiles", 0);
  EXPECT_NE(error.find("changed.json"), std::string::npos) << error;
  EXPECT_NE(error.find("degreeBetweenProjectiles"), std::string::npos) << error;
}

TEST_F(FirePhantomBossTest, TheSummoningBossTakesNoDamageUntilItCallsItsChildren) {
  FirePhantomBoss& b = Boss();
  b.childCount = 2;
  b.spawnChildDelay = 0.1f;
  b.callChildDelay = 3;
  b.AttackActivator(A::ChildSummon);
  world.Seconds(2);
  float hp = b.hp;
  b.GetDamage(50);
  EXPECT_EQ(b.hp, hp) << "shielded while the children come";
  EXPECT_EQ(Count<FireChild>(), 2);
  world.Seconds(1.5);
  b.GetDamage(50);
  EXPECT_EQ(b.hp, hp - 50) << "open to hits once the children are called";
  for (FireChild* c : world.scene().FindObjectsOfType<FireChild>()) EXPECT_TRUE(c->goingToBoss);
  EXPECT_TRUE(b.IsSequenceRunning("Attack")) << "it waits for its children";
}

TEST_F(FirePhantomBossTest, ItsDeathEndsTheFightDropsItsFlowersAndTakesItsLavaShield) {
  FirePhantomBoss& b = Boss();
  world.gm().OnStartBoss();
  b.AttackActivator(AttackType::ShieldSummon);
  world.Frames(2);
  ASSERT_NE(b.lavaShield(), nullptr);
  GameObject& shield = b.lavaShield()->gameObject();
  ASSERT_TRUE(shield.activeSelf());
  int flowers = pools().CrystalFlowerPool.CountActive();
  int dropped = b.flowerDropCount;
  b.GetDamage(b.initHP * 10);
  world.Frames(1);
  EXPECT_FALSE(world.gm().GetOnBoss()) << "the fight is over";
  EXPECT_EQ(pools().CrystalFlowerPool.CountActive() - flowers, dropped);
  EXPECT_FALSE(shield.activeSelf()) << "the shield goes with its boss";
}

// A fatal hit below half health ends the boss: whatever it had going asks
// for its next attack in vain (no phase change, no summon, no heal), and a
// second fatal hit in the same frame drops nothing more.
TEST_F(FirePhantomBossTest, AFatalHitStartsNoPhaseChangeAndTheBossDiesOnce) {
  FirePhantomBoss& b = Boss();
  world.gm().OnStartBoss();
  b.hp = b.initHP * 0.6f;
  int flowers = pools().CrystalFlowerPool.CountActive();
  int killed = GameManager::bossesKilled;
  int dropped = b.flowerDropCount;
  b.GetDamage(b.initHP * 10);
  b.GetDamage(b.initHP * 10);        // a second shot of the same volley
  b.AttackActivator(A::DashAttack);  // the attack its chase had scheduled
  b.Heal(b.initHP);                  // a child that reaches it too late
  EXPECT_FALSE(b.phaseTwo) << "a dead boss changes no phase";
  EXPECT_FALSE(b.changingPhase);
  EXPECT_LE(b.hp, 0) << "nor heals";
  world.Frames(2);  // the boss is gone now
  EXPECT_EQ(pools().CrystalFlowerPool.CountActive() - flowers, dropped) << "its flowers, once";
  EXPECT_EQ(GameManager::bossesKilled, killed + 1) << "one boss killed";
}

// The fight as it goes: the boss picks its phase-one attacks of the real
// table one after another (dashes leaving fire, rains of fireballs, lava
// shields, stomps), then a summon whose children chase the player. Once
// the pools have their copies, its frames allocate nothing.
TEST_F(FirePhantomBossTest, WarmFramesOfTheFightAllocateNothing) {
  player().invulnerable = true;
  player().CancelInvoke("Pulse");  // the stand-in's own pulse queries into a fresh list each time
  FirePhantomBoss& b = Boss();
  b.CancelInvoke("InvokeAttack");
  b.minChaseDuration = 0.5f;
  b.maxnChaseDuration = 1;
  b.ChasePlayer();
  bool seen[5] = {};  // the attacks that ran while counting
  auto count = [&](int frames) {
    long long total = 0;
    std::string traces;
    for (int i = 0; i < frames; ++i) {
      testing_alloc::AllocationCounter::Start(total == 0 ? 4 : 0);
      world.Frames(1);
      long long n = testing_alloc::AllocationCounter::Stop();
      if (n && total == 0) traces = "frame " + std::to_string(i) + "\n" + testing_alloc::AllocationCounter::Traces();
      total += n;
      if (b.attacking) seen[static_cast<int>(b.runningAttack)] = true;
    }
    return std::pair{total, traces};
  };
  Ref<FirePhantomBoss> alive = &b;
  world.Seconds(120);
  auto [chase, chaseTraces] = count(30 * 60);
  ASSERT_TRUE(alive);
  EXPECT_EQ(chase, 0) << chaseTraces;
  EXPECT_GE(std::count(std::begin(seen), std::end(seen), true), 2) << "the boss attacked in more ways than one";

  // Summons, the children called and back, then the same again counted.
  b.childCount = 3;
  b.callChildDelay = 2;
  b.CancelInvoke("InvokeAttack");
  for (int warm = 0; warm < 2; ++warm) {
    b.AttackActivator(AttackType::ChildSummon);
    ASSERT_TRUE(world.RunUntil([&] { return !b.attacking; }, 30)) << "the children came back";
    b.CancelInvoke("InvokeAttack");
  }
  // The stand-in never collects what the children drop: their pools get the
  // room a collecting player would give back.
  for (auto* pool : {&pools().XpPool}) pool->Prewarm(pool->CountActive() + pool->CountInactive() + 2 * b.childCount);
  pools().CrystalPool.Prewarm(pools().CrystalPool.CountActive() + pools().CrystalPool.CountInactive() +
                              2 * b.childCount);
  world.Frames(1);  // the new copies start
  b.AttackActivator(AttackType::ChildSummon);
  auto [summon, summonTraces] = count(6 * 60);
  EXPECT_EQ(summon, 0) << summonTraces;
  ASSERT_TRUE(alive);
}

}  // namespace
}  // namespace rf::testing
