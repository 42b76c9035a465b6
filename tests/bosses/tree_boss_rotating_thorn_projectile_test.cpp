// The thrown turret: it flies its lifetime, roots, and after its start delay
// fires its magazine of aimed shots at the fire rate, spinning; touching the
// player hurts it and ends it even as a turret.
#include "bosses/tree_boss_rotating_thorn_projectile.h"

#include <gtest/gtest.h>

#include "tree_boss_world.h"

namespace rf::testing {
namespace {

TEST_F(TreeBossTest, TheTurretFiresTwelveAimedShotsOneEveryThreeQuartersOfASecondAfterItsStartDelay) {
  Vec2 start = home() + Vec2{-10, 0};
  auto& turret = Make<TreeBossRotatingThornProjectile>("Tree Boss Turret", start);
  turret.Setup(2, 1, 2, {1, 0});
  world.Seconds(1.9);
  EXPECT_FALSE(turret.turretAttack);
  world.Seconds(0.2);
  ASSERT_TRUE(turret.turretAttack);
  Vec2 rooted = turret.gameObject().position();
  EXPECT_NEAR(rooted.x - start.x, 4, 0.2f) << "flew 2 s at speed 2";
  float turn = turret.gameObject().rotation();
  world.Seconds(0.8);
  EXPECT_EQ(turret.shotsFired, 0) << "its crown still grows";
  EXPECT_NE(turret.gameObject().rotation(), turn) << "it spins";
  EXPECT_EQ(Distance(turret.gameObject().position(), rooted), 0) << "and no longer moves";
  world.Seconds(0.3);  // 1 s after rooting: the first shot
  EXPECT_EQ(turret.shotsFired, 1);
  auto shots = world.scene().FindObjectsOfType<NormallEnemyProjectile>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_GT(Dot(shots[0]->gameObject().up(), (home() - rooted).Normalized()), 0.99f) << "aimed at the player";
  world.Seconds(0.75 * 10);
  EXPECT_EQ(turret.shotsFired, 11);
  world.Seconds(0.75);
  EXPECT_EQ(turret.shotsFired, 12);
  Ref<GameObject> object = &turret.gameObject();
  world.Seconds(0.8);
  EXPECT_TRUE(!object || !object->activeInHierarchy()) << "withered after its magazine";
}

TEST_F(TreeBossTest, TheSpinningTurretStillHurtsThePlayerByContact) {
  auto& turret = Make<TreeBossRotatingThornProjectile>("Tree Boss Turret", home() + Vec2{-5, 0});
  turret.Setup(0, 1, 0.5f, {1, 0});
  world.Seconds(1);
  ASSERT_TRUE(turret.turretAttack);
  Ref<GameObject> object = &turret.gameObject();
  turret.OnTriggerEnter(playerHitbox());
  EXPECT_FLOAT_EQ(damageTaken(), 1);
  EXPECT_EQ(turret.shotsFired, 0);
  world.Seconds(3);
  EXPECT_TRUE(!object || !object->activeInHierarchy());
  EXPECT_EQ(world.scene().FindObjectsOfType<NormallEnemyProjectile>().size(), 0u) << "it fired nothing after";
}

}  // namespace
}  // namespace rf::testing
