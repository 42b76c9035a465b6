// The mortar shell in a real gameplay scene: its arc bulges upward whichever
// way it flies, it lands where the player stood when it was fired and
// leaves fire there, its target mark warns (with an active danger zone)
// while it flies, a shell fired at its own start point explodes at once
// without a NaN, and one shot down or hitting the player leaves no fire.
// A shell and mark taken again from the scene's pools start afresh.
#include "enemies/fire_mortar_projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/danger_zone.h"
#include "enemies/enemy_fire_field.h"
#include "platform/copy_pools.h"
#include "platform/time.h"
#include "shots_fixture.h"

namespace rf::testing {
namespace {

class FireMortarProjectileTest : public ShotsTest {
 protected:
  DangerZone* Mark(FireMortarEnemyProjectile& shell) {
    GameObject* mark = shell.targetMark.get();
    return mark ? mark->GetComponent<DangerZone>() : nullptr;
  }
};

TEST_F(FireMortarProjectileTest, TheShellArcsUpwardToWhereThePlayerStoodAndLeavesFire) {
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side < 0 ? "fired to the right" : "fired to the left");
    Vec2 aim = home();
    auto& shell = Make<FireMortarEnemyProjectile>("Fire Mortar Shell", aim + Vec2{6 * side, 1});
    Ref<FireMortarEnemyProjectile> flying(&shell);
    MovePlayer(aim + Vec2{0, -5});  // the player walks off: the shell still lands where it stood
    EXPECT_EQ(shell.target, aim);
    ASSERT_NE(Mark(shell), nullptr);
    EXPECT_TRUE(Mark(shell)->active) << "the landing point is telegraphed";
    EXPECT_TRUE(Mark(shell)->Contains(aim));
    float highest = -1e9f;
    const float curveHeight = shell.curveHeight;
    const Vec2 from = shell.firePos;
    Vec2 line = (shell.target - from).Normalized();
    Vec2 landedAt;
    ASSERT_TRUE(world.RunUntil(
        [&] {
          if (!flying || flying->Ended()) return true;
          Vec2 p = flying->gameObject().position();
          landedAt = p;
          // Height above the straight line, measured upward.
          highest = std::max(highest, p.y - (from.y + line.y * Dot(p - from, line)));
          return false;
        },
        5));
    EXPECT_GT(highest, curveHeight * 0.9f) << "the arc bulges upward";
    EXPECT_EQ(Count<EnemyFireField>(), 1);
    EnemyFireField* fire = world.scene().FindObjectOfType<EnemyFireField>();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->gameObject().position(), aim) << "fire where the shell landed";
    world.Frames(1);
    EXPECT_EQ(Count<DangerZone>(), 1) << "the mark goes with the shell: only the fire's own zone is left";
    EXPECT_EQ(fire->GetComponent<DangerZone>(), world.scene().FindObjectOfType<DangerZone>());
    Destroy(&fire->gameObject());
    MovePlayer(aim);
    world.Frames(1);
  }
}

TEST_F(FireMortarProjectileTest, AShellFiredAtItsOwnStartPointExplodesAtOnceWithoutANaN) {
  Vec2 at = home();
  auto& shell = Make<FireMortarEnemyProjectile>("Fire Mortar Shell", at);
  Ref<FireMortarEnemyProjectile> s(&shell);
  MovePlayer(at + Vec2{0, -6});  // out of the shell's reach, so it cannot hit on the way
  EXPECT_EQ(shell.totalDistance, 0);
  EXPECT_FALSE(std::isnan(shell.directionChild.x) || std::isnan(shell.normal.y));
  EXPECT_EQ(Mark(shell), nullptr) << "nothing to warn of: it lands where it is";
  // Its first frame is a paused one: no distance flown at all, 0 of 0. It lands at once all the same.
  Time::SetTimeScale(0);
  world.Frames(1);
  Time::SetTimeScale(1);
  if (s) {
    Vec2 held = s->gameObject().position();
    EXPECT_FALSE(std::isnan(held.x) || std::isnan(held.y)) << "never a NaN position";
  }
  EXPECT_TRUE(!s || s->Ended()) << "landed on its first frame";
  world.Frames(1);
  EXPECT_TRUE(!s || s->Ended());
  EnemyFireField* fire = world.scene().FindObjectOfType<EnemyFireField>();
  ASSERT_NE(fire, nullptr) << "exploded on its first frame";
  Vec2 p = fire->gameObject().position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
  EXPECT_EQ(p, at);
}

TEST_F(FireMortarProjectileTest, AShellShotDownOrHittingThePlayerLeavesNoFire) {
  struct Case {
    const char* what;
    bool hitsPlayer;
  };
  for (const Case& c : {Case{"shot down", false}, Case{"hits the player", true}}) {
    SCOPED_TRACE(c.what);
    auto& shell = Make<FireMortarEnemyProjectile>("Fire Mortar Shell", home() + Vec2{6, 0});
    world.Frames(5);
    float hp = player().hp;
    const float damage = shell.ProjectileDamage;
    if (c.hitsPlayer)
      shell.OnTriggerEnter(playerHitbox());
    else
      shell.DestroyObj();
    shell.DestroyObj();  // and again in the same step: nothing more happens
    world.Seconds(2);
    EXPECT_EQ(Count<FireMortarEnemyProjectile>(), 0);
    EXPECT_EQ(Count<EnemyFireField>(), 0);
    EXPECT_EQ(Count<DangerZone>(), 0) << "no mark left behind";
    EXPECT_FLOAT_EQ(hp - player().hp, c.hitsPlayer ? damage : 0);
  }
}

// Shell and mark from the scene's pools: after a landing both go back, and
// the next shell takes the same mark again, empty and on, at its own target.
TEST_F(FireMortarProjectileTest, AMarkTakenAgainFromItsPoolStartsEmpty) {
  CopyPools& pools = CopyPoolsOf(world.scene());
  auto* shell = pools.Take("Fire Mortar Shell", home() + Vec2{6, 1})->GetComponent<FireMortarEnemyProjectile>();
  GameObject* mark = shell->targetMark.get();
  ASSERT_NE(mark, nullptr);
  GameObject* fill = mark->Find("Fill");
  ASSERT_TRUE(world.RunUntil([&] { return shell->Ended(); }, 5));
  EXPECT_GT(fill->localScale().x, 0.9f) << "full as the shell lands";
  EXPECT_FALSE(mark->activeSelf()) << "back in its pool";
  EXPECT_FALSE(shell->gameObject().activeSelf()) << "and so is the shell";

  Vec2 aim = home() + Vec2{0, -3};
  MovePlayer(aim);
  auto* again = pools.Take("Fire Mortar Shell", home() + Vec2{6, 1})->GetComponent<FireMortarEnemyProjectile>();
  EXPECT_EQ(again, shell);
  ASSERT_EQ(again->targetMark.get(), mark) << "the idle mark is taken again";
  EXPECT_EQ(fill->localScale(), (Vec2{0, 0})) << "it starts empty";
  ASSERT_NE(Mark(*again), nullptr);
  EXPECT_TRUE(Mark(*again)->active);
  EXPECT_EQ(mark->position(), aim);
  world.Frames(1);
  EXPECT_LT(fill->localScale().x, 0.1f) << "and grows from nothing";
}

TEST_F(FireMortarProjectileTest, AShellThatDoesNotMoveIsBadContent) {
  std::string error = ErrorOfChangedTemplate("Fire Mortar Shell", "FireMortarEnemyProjectile", "projetileSpeed", 0);
  EXPECT_NE(error.find("changed.json"), std::string::npos) << error;
  EXPECT_NE(error.find("projetileSpeed"), std::string::npos) << error;
}

}  // namespace
}  // namespace rf::testing
