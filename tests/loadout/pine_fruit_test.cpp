// The pine-fruit bomb: dropped where a dash starts, it hops, lands, reddens
// and bursts; with explodeEndOfFall it bursts as it lands.
#include "loadout/pine_fruit.h"

#include <gtest/gtest.h>

#include "run/camera_follow_with_shake.h"
#include "thrown_summons_fixture.h"

namespace rf::testing_loadout {
namespace {

// Both cases run in one scene, so the second fruit is dropped by the same memoricall as the first.
// Only the flag on the fruit tells them apart.
TEST_F(ThrownSummonsTest, APineFruitBurstsAfterItsHopAndItsFuse) {
  struct Case {
    bool explodeEndOfFall;
    double burstAt;  // seconds after the dash
  };
  // The hop takes 1.2 s and the fuse 2 s, so the first case bursts at 3.2 s and the second, with
  // no fuse, at 1.2 s.
  const Case cases[] = {{false, 1.2 + 2}, {true, 1.2}};
  StartRun();
  TakeKind("PineFruitMemoricall");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.explodeEndOfFall ? "bursting as it lands" : "bursting after its fuse");
    player().OnStartDashEvent.Raise();
    PineFruit* fruit = scene().FindObjectOfType<PineFruit>();
    ASSERT_NE(fruit, nullptr) << "a fruit where the dash started";
    EXPECT_EQ(fruit->gameObject().position(), PlayerAt());
    // Set before the first frame of the hop, so the fruit already carries the flag when it lands.
    fruit->explodeEndOfFall = c.explodeEndOfFall;
    SummonTarget* target = MakeTarget(PlayerAt() + Vec2{1.5f, 0});
    double burst = -1;
    // The search gives up after 300 frames, or 5 s. Without a hit, burst stays -1 and the
    // comparison below fails instead of the loop running on.
    for (int frame = 1; frame <= 5 * 60 && burst < 0; ++frame) {
      Step();
      if (!target->hits.empty()) burst = frame / 60.0;
    }
    // Two frames, about 0.033 s, are allowed for rounding the timers to whole frames.
    EXPECT_NEAR(burst, c.burstAt, 2.0 / 60);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(target->hits[0].amount, 15) << "level 0";
    EXPECT_EQ(target->hits[0].type, DamageType::explosive);
    ASSERT_EQ(target->knocks.size(), 1u);
    // The push fades with distance: at 1.5 of a radius of 3 half is left, 400 * 0.5 = 200.
    EXPECT_NEAR(target->knocks[0].first, 400 * (1 - 1.5f / 3), 1e-2);
    EXPECT_FALSE(fruit->gameObject().activeInHierarchy());
    // The target goes before the next case, which makes its own at the same offset from the
    // player.
    Destroy(&target->gameObject());
    Step();
  }
}

TEST_F(ThrownSummonsTest, ALandedPineFruitReddensTowardsItsBurst) {
  StartRun();
  TakeKind("PineFruitMemoricall");
  player().OnStartDashEvent.Raise();
  PineFruit* fruit = scene().FindObjectOfType<PineFruit>();
  ASSERT_NE(fruit, nullptr);
  Color own = fruit->startColor;
  Seconds(1.3);
  ASSERT_TRUE(fruit->hasLanded);
  // Now 2.3 s after the dash, 1.1 s into the fuse of 2 s, so the tint should be a little past
  // halfway.
  Seconds(1.0);
  Color now = SpriteColor(fruit->gameObject(), "Sprite");
  EXPECT_GT(now.r, own.r) << "halfway red";
  EXPECT_LT(now.g, own.g);
  // This brings the time to 3.15 s, 0.05 s before the burst at 3.2 s, so the fruit is still there
  // to read its colour from.
  Seconds(0.85);
  EXPECT_TRUE(fruit->gameObject().activeInHierarchy());
  EXPECT_NEAR(SpriteColor(fruit->gameObject(), "Sprite").g, fruit->targetColor.g, 0.05) << "red just before";
}

// The burst shakes the camera through the camera rig, which heeds the
// player's shake setting.
TEST_F(ThrownSummonsTest, APineFruitsBurstShakesTheCameraOnlyWithShakingOn) {
  // The setting is changed while the run is going, so the burst has to heed its present value and
  // not the one the run began with.
  StartRun();
  auto* camera = scene().FindObjectOfType<CameraFollowWithShake>();
  ASSERT_NE(camera, nullptr);
  for (int on : {1, 0}) {
    SCOPED_TRACE(on ? "shaking on" : "shaking off");
    PlayerPrefs::SetInt(prefs::kCameraShakeActivition, on);
    // Without this wait the shake of the first pass could still be running and fail the second,
    // which expects none.
    Seconds(1.5);  // any earlier shake is over
    ASSERT_EQ(camera->shakeDuration, 0);
    auto* fruit = Summon<PineFruit>("Pine Fruit", PlayerAt());
    // Called directly, this skips the hop and the fuse, and the shake is read before another frame
    // can shorten it.
    fruit->Explode();
    if (on)
      EXPECT_GT(camera->shakeDuration, 0);
    else
      EXPECT_EQ(camera->shakeDuration, 0);
  }
}

}  // namespace
}  // namespace rf::testing_loadout
