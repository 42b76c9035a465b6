// The gameplay camera: follow bounds, stacked shakes within their caps that
// move only what is drawn, and
// walls that hold the player's body in view but let everything else through.
#include "run/camera_follow_with_shake.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"

namespace rf {
namespace {

// Runs the camera component inside a small engine scene and checks where the camera goes, what
// offset it draws with and what its walls stop. The fixture tags a camera and a player, bounds
// following on x to -3 through 3 and steps one frame. Tests then move the player or start a shake,
// run frames and read the result. The shake setting goes through the global PlayerPrefs, backed
// here by a store in memory that each test gets afresh.
class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = PrefStore::InMemory();
    PlayerPrefs::SetStore(prefs.get());
    GameObject* camObj = engine.activeScene().CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    follow = camObj->AddComponent<CameraFollowWithShake>();
    follow->minX = -3;
    follow->maxX = 3;
    player = engine.activeScene().CreateObject("Player");
    player->SetTag("Player");
    engine.Frame(1.0 / 60);
  }
  void TearDown() override {
    // The fixture owns the store and destroys it after this, so the global pointer must be cleared
    // first.
    PlayerPrefs::SetStore(nullptr);
    // Layer collision rules are static too and would carry over into the next test.
    Physics::ResetLayerCollisions();
  }
  // Declared before the engine, so it is destroyed after it.
  std::unique_ptr<PrefStore> prefs;
  Engine engine{3};
  Camera* cam = nullptr;
  CameraFollowWithShake* follow = nullptr;
  GameObject* player = nullptr;
};

TEST_F(CameraFollowTest, FollowsEachAxisOnlyInsideItsBounds) {
  player->SetPosition({10, 4});  // x beyond maxX, y free
  engine.RunFrames(600);
  // The camera isn't clamped to the bound: with the player at 10 it stays at 0 instead of moving
  // to 3.
  EXPECT_NEAR(cam->position().x, 0, 1e-3) << "x stays while the player is outside the x bounds";
  EXPECT_NEAR(cam->position().y, 4, 1e-2) << "y still follows";
  player->SetPosition({2, 4});
  engine.RunFrames(600);
  EXPECT_NEAR(cam->position().x, 2, 1e-2);
}

TEST_F(CameraFollowTest, ShakesStackWithinTheirCapsAndOnlyWhenSwitchedOn) {
  follow->Shake(0.7f, 0.6f);
  EXPECT_EQ(follow->shakeStrength, 0) << "shake is off until the setting holds 1";
  PlayerPrefs::SetInt("CAMERA_SHAKE_ACTIVITION", 1);
  follow->Shake(0.7f, 0.6f);
  follow->Shake(0.7f, 0.6f);
  // Two shakes add up to 1.4 and 1.2, and both sums are cut to 1.
  EXPECT_FLOAT_EQ(follow->shakeStrength, 1.0f);
  EXPECT_FLOAT_EQ(follow->shakeDuration, 1.0f);
  // An unchanged hash later proves that shaking took no numbers from the engine's main random
  // stream, so it can't alter the run.
  uint64_t stream = engine.rng().StateHash();
  Vec2 followed = cam->position();
  engine.RunFrames(3);
  EXPECT_GT(follow->shakeOffset.Length(), 0);
  EXPECT_EQ(cam->drawOffset, follow->shakeOffset) << "what is drawn shakes";
  EXPECT_EQ(cam->position(), followed) << "the camera the run reads does not";
  EXPECT_EQ(engine.rng().StateHash(), stream) << "the shake draws from the show's stream";
  engine.RunFrames(120);
  EXPECT_EQ(follow->shakeStrength, 0) << "the shake ends after its duration";
  EXPECT_EQ(follow->shakeOffset, Vec2{});
  EXPECT_EQ(cam->drawOffset, Vec2{});
  EXPECT_FLOAT_EQ(CameraFollowWithShake::DampingCurve(0), 1);
  EXPECT_FLOAT_EQ(CameraFollowWithShake::DampingCurve(1), 0);
}

// A shake cut short by the setting going off, like one that runs out,
// leaves no offset behind: what is drawn settles on the followed player.
TEST_F(CameraFollowTest, AShakeSwitchedOffOrRunOutLeavesNoOffset) {
  for (bool switchOff : {true, false}) {
    // Needed on each pass, because the first one leaves the setting at 0.
    PlayerPrefs::SetInt("CAMERA_SHAKE_ACTIVITION", 1);
    player->SetPosition({2, 1});
    follow->Shake(1, 1);
    engine.RunFrames(5);
    // Without a visible shake here, the zero offsets below would prove nothing.
    ASSERT_GT(cam->drawOffset.Length(), 0) << "shaking";
    if (switchOff) PlayerPrefs::SetInt("CAMERA_SHAKE_ACTIVITION", 0);
    engine.RunFrames(switchOff ? 3 : 120);  // a few frames hold a physics step
    EXPECT_EQ(follow->shakeOffset, Vec2{}) << (switchOff ? "switched off" : "ran out");
    EXPECT_EQ(cam->drawOffset, Vec2{});
    EXPECT_EQ(follow->shakeStrength, 0);
    engine.RunFrames(600);
    EXPECT_NEAR(Distance(cam->drawPosition(), {2, 1}), 0, 1e-3) << "settles on the player";
    player->SetPosition({0, 0});
    engine.RunFrames(600);
  }
}

TEST_F(CameraFollowTest, WallsFitTheViewAndHoldOnlyThePlayersBody) {
  follow->SetCamSize(4);
  float halfWidth = 4 * cam->aspect();
  // The view reaches 4 units up, and each wall's centre sits half a unit beyond its edge. The side
  // walls span the full height, 2 * 4 = 8.
  EXPECT_FLOAT_EQ(follow->topCollider->gameObject().localPosition().y, 4.5f);
  EXPECT_FLOAT_EQ(follow->rightCollider->gameObject().localPosition().x, halfWidth + 0.5f);
  EXPECT_FLOAT_EQ(follow->leftCollider->size.y, 8);

  player->SetPosition({0, 0});
  auto* body = player->AddComponent<Rigidbody>();
  // The enemy's collider keeps its default layer, and that difference decides which body the wall
  // stops.
  player->AddComponent<CircleCollider>()->layer = follow->playerLayer;
  GameObject* enemy = engine.activeScene().CreateObject("Enemy");
  enemy->SetPosition({0, 1});
  auto* enemyBody = enemy->AddComponent<Rigidbody>();
  enemy->AddComponent<CircleCollider>();
  // A camera that followed the player upward would move the view, and the fixed limit of 4 below
  // would no longer fit.
  follow->lerpSpeed = 0;  // keep the camera still
  for (int i = 0; i < 300; ++i) {
    // Set again each frame so that a contact can't end the push. At 6 units a second for 300
    // frames, 5 seconds, a free body covers about 30 units, far past both limits below.
    body->SetVelocity({0, 6});
    enemyBody->SetVelocity({0, 6});
    engine.Frame(1.0 / 60);
  }
  EXPECT_LT(player->position().y, 4.0f) << "the player stays in view";
  EXPECT_GT(enemy->position().y, 10.0f) << "an enemy passes the wall";
}

}  // namespace
}  // namespace rf
