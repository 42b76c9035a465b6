// The cluster phantom's charge: the arms rise over startAnimeDuration, the
// ball grows over chargeTime while they come down, and only then does the
// cluster shot leave the ball toward the player; an arm rise of 0 seconds
// is no rise at all.
#include "enemies/cluster_phantom.h"

#include <gtest/gtest.h>

#include "shooter_world.h"

namespace rf::testing {
namespace {

// Follows one cluster phantom per case through its charge, sampling hand rotation, ball size and
// the cluster pool at the middle and end of each phase. The phantom is held still, and its
// durations are overwritten right after spawning, before any frame runs. Both cases share one
// world, so each ends by removing its phantom and shots.
TEST(ClusterPhantomTest, RaisesItsArmsThenChargesThenFiresTheClusterShot) {
  struct Case {
    float startAnimeDuration, chargeTime;
  };
  const Case cases[] = {{0.5f, 2}, {0, 1}};
  ShooterWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "arms " << c.startAnimeDuration << " s, charge " << c.chargeTime << " s");
    ClusterPhantom& e = w.Spawn<ClusterPhantom>("Cluster Phantom", {0, -5});
    e.StopNavmMesh = true;
    e.startAnimeDuration = c.startAnimeDuration;
    e.chargeTime = c.chargeTime;
    ASSERT_TRUE(e.right && e.left && e.ball) << "the template has both hands and the ball";
    auto& clusters = w.world.pools().EnemyClusterProjectilePool;
    EXPECT_FLOAT_EQ(e.right->localRotation(), e.initRightHandRotation);
    if (c.startAnimeDuration > 0) {
      w.world.Seconds(c.startAnimeDuration / 2);
      // Halfway through the rise each hand should be midway between its two rotations, with some
      // tolerance for frame steps.
      float halfway = (e.initRightHandRotation + e.targetRightHandRotation) / 2;
      EXPECT_NEAR(e.right->localRotation(), halfway, 4) << "rising";
      EXPECT_NEAR(e.left->localRotation(), (e.initLeftHandRotation + e.targetLeftHandRotation) / 2, 4);
      EXPECT_EQ(e.ball->localScale().x, 0) << "the ball waits for the arms";
      // The extra 0.02 s is a little over one frame at 60 a second, enough to carry the phantom
      // past the end of the rise and into Charging.
      w.world.Seconds(c.startAnimeDuration / 2 + 0.02);
    } else {
      // With no rise there is no halfway point to sample; two frames must be enough to reach
      // Charging with the hands already up.
      w.world.Frames(2);
    }
    EXPECT_EQ(e.chargeStep, ClusterPhantom::ChargeStep::Charging);
    EXPECT_NEAR(e.right->localRotation(), e.targetRightHandRotation, 2) << "raised";
    EXPECT_NEAR(e.left->localRotation(), e.targetLeftHandRotation, 2);
    EXPECT_EQ(clusters.CountActive(), 0);
    w.world.Seconds(c.chargeTime / 2);
    EXPECT_NEAR(e.ball->localScale().x, e.projectileTargetScale.x / 2, 0.05f) << "growing";
    EXPECT_EQ(clusters.CountActive(), 0) << "not yet charged";
    long long frames = 0;
    ASSERT_TRUE(w.world.RunUntil([&] { return ++frames, clusters.CountActive() == 1; }, c.chargeTime));
    // About half the charge remains, 60 frames for a chargeTime of 2. The 4 frames of slack absorb
    // the small head start the charge gained before the first sample.
    EXPECT_NEAR(static_cast<double>(frames) / 60, c.chargeTime / 2, 4.0 / 60);
    EXPECT_EQ(w.ShotsInFlight(), 0) << "a cluster shot, no plain one";
    EnemyClusterProjectile* shot = w.world.scene().FindObjectOfType<EnemyClusterProjectile>();
    ASSERT_NE(shot, nullptr);
    Vec2 toPlayer = w.home() - shot->gameObject().position();
    // Above 0.999 means within about 2.6 degrees, measured from where the shot is now.
    EXPECT_GT(Dot(shot->direction.Normalized(), toPlayer.Normalized()), 0.999f) << "at the player";
    EXPECT_FLOAT_EQ(shot->ProjectileDamage, e.projDamage);
    EXPECT_FLOAT_EQ(e.right->localRotation(), e.initRightHandRotation) << "the arms start over";
    EXPECT_EQ(e.ball->localScale().x, 0) << "the ball empties";
    Destroy(&e.gameObject());
    w.ClearShots();
    w.world.Frames(1);
  }
}

}  // namespace
}  // namespace rf::testing
