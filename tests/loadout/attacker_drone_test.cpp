// The attacker and launcher drones in a real run: their damage follows the
// player's level, and they shoot the enemy nearest to them within reach.
#include "loadout/attacker_drone.h"

#include <gtest/gtest.h>

#include "drone_fixture.h"

namespace rf::testing_loadout {
namespace {

struct LevelCase {
  const char* drone;
  float perHit;  // at player level 5, with the template's values
};

class AttackerLevel : public DroneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AttackerLevel, AtLevelFiveTheNearestEnemyInReachTakesTheLevelsDamage) {
  const LevelCase& c = GetParam();
  StartRun();
  Vec2 home = player().gameObject().position();
  AttackerDrone* d = Make<AttackerDrone>(c.drone, home + Vec2{1, 1});
  d->moveXOffsetPlayer = 1;  // both kinds stay where they were made
  Step();
  ASSERT_FLOAT_EQ(d->currentDamge, d->bulletDamage) << "level 0";
  SetLevel(5);
  EXPECT_FLOAT_EQ(d->currentDamge, c.perHit) << "recomputed at the level-up";
  Vec2 at = d->gameObject().position();
  TargetDummy* nearest = Target(at + Vec2{2.5f, 0});
  TargetDummy* fartherInReach = Target(at + Vec2{0, -4});
  TargetDummy* outOfReach = Target(at + Vec2{-d->shootRadius - 1, 0});
  Seconds(2.5);
  ASSERT_GT(nearest->hits, 0) << c.drone;
  EXPECT_FLOAT_EQ(nearest->least, c.perHit) << c.drone;
  EXPECT_FLOAT_EQ(nearest->most, c.perHit) << c.drone;
  EXPECT_EQ(fartherInReach->hits, 0) << c.drone;
  EXPECT_EQ(outOfReach->hits, 0) << c.drone;
}

INSTANTIATE_TEST_SUITE_P(Drones, AttackerLevel,
                         ::testing::Values(LevelCase{"Attacker Drone", 3}, LevelCase{"Launcher Drone", 6}),
                         [](const auto& info) { return std::string(info.param.drone).substr(0, 8); });

TEST_F(DroneTest, AnAttackerWithNoEnemyInReachWaitsAndFollowsThePlayer) {
  StartRun();
  Vec2 home = player().gameObject().position();
  AttackerDrone* d = Make<AttackerDrone>("Attacker Drone", home + Vec2{-4, -3});
  EXPECT_TRUE(NeverFires(d->ProjectilePool, 1)) << "no enemy, no shot";
  EXPECT_LT(d->fireTimer, 60 / d->fireRate) << "the timer starts over with every empty look";
  Seconds(8);
  Vec2 place = home + Vec2{d->moveXOffsetPlayer, d->moveYOffsetPlayer};
  EXPECT_LT(Distance(d->gameObject().position(), place), 0.01f);
}

}  // namespace
}  // namespace rf::testing_loadout
