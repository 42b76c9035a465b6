// The shotgun phantom's fan: countOfProjectile straight shots,
// angleBetweenShots apart, spread evenly around the line to the player,
// from the charge ball, once charged; straight shots whatever
// projectileType says.
#include "enemies/shotgun_phantom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shooter_world.h"

namespace rf::testing {
namespace {

TEST(ShotgunPhantomTest, FiresAFanAroundTheLineToThePlayer) {
  struct Case {
    int count;
    float angle;
    int projectileType;
    std::vector<float> offsets;  // from the aim, degrees
  };
  const Case cases[] = {
      {3, 20, 0, {-20, 0, 20}},     {3, 20, 1, {-20, 0, 20}},  // a homing type still fires straight shots
      {4, 10, 0, {-15, -5, 5, 15}}, {1, 20, 0, {0}},          {2, 0, 0, {0, 0}},
  };
  ShooterWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " shots " << c.angle << " apart, type " << c.projectileType);
    ShotgunPhantom& e = w.Spawn<ShotgunPhantom>("Shotgun Phantom", {-3, 3});
    e.StopNavmMesh = true;
    e.countOfProjectile = c.count;
    e.angleBetweenShots = c.angle;
    e.projectileType = c.projectileType;
    PoolManager& pools = w.world.pools();
    ASSERT_TRUE(w.world.RunUntil([&] { return w.ShotsInFlight() > 0; }, e.chargeTime + 0.2));
    EXPECT_EQ(pools.EnemyTraserProjectilePool.CountActive(), 0);
    ASSERT_EQ(pools.EnemyNormalProjectilePool.CountActive(), c.count);
    float aim = (w.home() - e.gameObject().position()).AngleDeg();
    std::vector<float> got;
    for (NormallEnemyProjectile* s : w.Shots()) {
      got.push_back(keep_distance::DeltaAngle(aim, s->direction.AngleDeg()));
      EXPECT_LT(Distance(s->gameObject().position(), e.ball->position()), 0.2f) << "from the ball";
    }
    std::sort(got.begin(), got.end());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.offsets[i], 0.01f);
    EXPECT_FALSE(e.projectileCharged) << "charging anew";
    Destroy(&e.gameObject());
    w.ClearShots();
    w.world.Frames(1);
  }
}

}  // namespace
}  // namespace rf::testing
