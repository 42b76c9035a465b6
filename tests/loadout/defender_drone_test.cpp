// The defender drone in a real run: which enemy shot it meets, and what its
// bullets do.
#include "loadout/defender_drone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drone_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(DroneTest, ADefenderMeetsTheShotInItsReachClosestToThePlayer) {
  StartRun();
  Vec2 home = player().gameObject().position();
  DefenderDrone* d = Make<DefenderDrone>("Defender Drone", home + Vec2{4, 0});
  d->posToPlayer = {4, 0};  // far enough out that a shot near the player is beyond its reach
  Vec2 at = d->gameObject().position();
  ASSERT_FLOAT_EQ(d->defendRange, 3);
  // Beyond the drone's reach, though nearest of all to the player.
  Ref<EnemyProjectile> beyond = EnemyShot(home + Vec2{-1.2f, 0});
  // In reach: `guarding` is nearer the player, `nearDrone` nearer the drone.
  Ref<EnemyProjectile> guarding = EnemyShot(at + Vec2{-2, 1});
  Ref<EnemyProjectile> nearDrone = EnemyShot(at + Vec2{1, 0});
  auto toPlayer = [&](const Ref<EnemyProjectile>& s) { return Distance(home, s->gameObject().position()); };
  auto toDrone = [&](const Ref<EnemyProjectile>& s) { return Distance(at, s->gameObject().position()); };
  ASSERT_GT(toDrone(beyond), d->defendRange);
  ASSERT_LT(toDrone(guarding), d->defendRange);
  ASSERT_LT(toPlayer(beyond), toPlayer(guarding));
  ASSERT_LT(toPlayer(guarding), toPlayer(nearDrone));
  ASSERT_LT(toDrone(nearDrone), toDrone(guarding));
  Step(2);
  EXPECT_EQ(d->nearestProjectile.get(), &guarding->gameObject());
  EXPECT_FALSE(d->readyToFire);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return Over(guarding); }, 60));
  EXPECT_FALSE(Over(nearDrone)) << "one volley at a time";
  // Ready again after 60 / fireRate seconds: the other shot in reach is next.
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return Over(nearDrone); }, 120));
  Seconds(3);
  EXPECT_FALSE(Over(beyond)) << "never met: beyond the drone's reach";
}

TEST_F(DroneTest, ADefendersFanHurtsNoEnemyAndShootsDownTheShot) {
  StartRun();
  Vec2 home = player().gameObject().position();
  DefenderDrone* d = Make<DefenderDrone>("Defender Drone", home + Vec2{1.2f, -0.7f});
  Vec2 at = d->gameObject().position();
  TargetDummy* inTheWay = Target(at + Vec2{0, -0.8f});
  Ref<EnemyProjectile> shot = EnemyShot(at + Vec2{0, -2});
  Step(2);
  // Three bullets 5 degrees apart, the middle one at the shot.
  std::vector<float> turns;
  for (Projectile* p : ShotsInFlight()) {
    EXPECT_TRUE(p->antiEnemyProjectile);
    EXPECT_FLOAT_EQ(p->damageAmount, 0);
    turns.push_back(std::remainder(p->gameObject().rotation() + 90, 360.0f));
  }
  ASSERT_EQ(turns.size(), 3u);
  std::sort(turns.begin(), turns.end());
  EXPECT_NEAR(turns[0], -5, 1e-2);
  EXPECT_NEAR(turns[1], 0, 1e-2);
  EXPECT_NEAR(turns[2], 5, 1e-2);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return Over(shot); }, 60));
  Seconds(1);
  EXPECT_EQ(inTheWay->hits, 0) << "its bullets pass through enemies";
}

}  // namespace
}  // namespace rf::testing_loadout
