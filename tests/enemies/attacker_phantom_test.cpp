// The attacker phantom in a real gameplay scene: every keep-distance
// shooter walks to its attack radius; the charge ball grows for chargeTime,
// then one shot (straight or homing, by projectileType) leaves the ball
// toward the player; a charged phantom out of range holds its shot.
#include "enemies/attacker_phantom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/cluster_phantom.h"
#include "enemies/laser_phantom.h"
#include "shooter_world.h"

namespace rf::testing {
namespace {

// Spawns shooters at offsets from the player, runs the world for a set time, and judges them by
// their distance, their charge ball and the active counts of the shot pools. Most phantoms are
// held in place with StopNavmMesh once walking is not the subject, so range and timing stay under
// the test's control. Loops that reuse the world destroy the phantom, clear its shots and run a
// frame before the next case. The last test needs no fight: it only instantiates faulty templates
// and reads the error.
class AttackerPhantomTest : public ::testing::Test {
 protected:
  ShooterWorld w;
};

TEST_F(AttackerPhantomTest, EveryShooterWalksToItsAttackRadiusFromThePlayer) {
  struct Case {
    const char* name;
    Vec2 start;  // from the player
  };
  // The starts lie between 1.5 and 10 units from the player and on different sides of it.
  const Case cases[] = {
      {"Attacker Phantom", {9, 0}},      {"Attacker Phantom", {0, -1.5f}}, {"Tracer Attacker Phantom", {-8, 3}},
      {"Shotgun Phantom", {1.2f, 1.2f}}, {"Cluster Phantom", {-9, -2}},    {"Laser Phantom", {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy& e = w.Spawn<Enemy>(c.name, c.start);
    // Stays 0 if none of the three casts matches, and the assertion below then stops the test
    // instead of comparing against a meaningless radius.
    float radius = 0;
    if (auto* a = dynamic_cast<AttackerPhantom*>(&e)) radius = a->attackRadius;
    if (auto* a = dynamic_cast<ClusterPhantom*>(&e)) radius = a->attackRadius;
    if (auto* a = dynamic_cast<LaserPhantom*>(&e)) radius = a->attackRadius;
    ASSERT_GT(radius, 0) << "a keep-distance shooter";
    w.world.Seconds(8);
    Vec2 at = e.gameObject().position() - w.home();
    EXPECT_NEAR(at.Length(), radius, 0.5f) << "stands at its attack radius";
    // A dot product of unit vectors above 0.9 means less than about 26 degrees off the starting
    // direction; a phantom that had crossed over the player would give a negative value.
    EXPECT_GT(Dot(at.Normalized(), c.start.Normalized()), 0.9f) << "on its own side of the player";
    Destroy(&e.gameObject());
    w.ClearShots();
    w.world.Frames(1);
  }
}

TEST_F(AttackerPhantomTest, TheBallGrowsForChargeTimeThenOneShotFliesAtThePlayer) {
  struct Case {
    const char* name;
    bool tracer;
  };
  const Case cases[] = {{"Attacker Phantom", false}, {"Tracer Attacker Phantom", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttackerPhantom& e = w.Spawn<AttackerPhantom>(c.name, {4, 0});
    e.StopNavmMesh = true;  // stays where it is, in range
    ASSERT_TRUE(e.ball) << "the template has a charge ball";
    EXPECT_EQ(e.ball->localScale(), (Vec2{0, 0})) << "empty at creation";
    PoolManager& pools = w.world.pools();
    auto& pool = c.tracer ? pools.EnemyTraserProjectilePool : pools.EnemyNormalProjectilePool;
    auto& other = c.tracer ? pools.EnemyNormalProjectilePool : pools.EnemyTraserProjectilePool;
    // The second round shows that the charge starts again from empty and takes the same time.
    for (int shot = 0; shot < 2; ++shot) {
      w.world.Seconds(e.chargeTime / 2);
      EXPECT_NEAR(e.ball->localScale().x, e.projectileTargetScale.x / 2, 0.03f) << "half grown at half time";
      EXPECT_EQ(w.ShotsInFlight(), 0);
      long long frames = 0;
      // The comma expression counts a frame at each check and then tests the pool. Half the charge
      // is already over, so the limit of a full chargeTime leaves room for a late shot, which the
      // next line then measures at 60 frames a second with 3 frames of slack.
      ASSERT_TRUE(w.world.RunUntil([&] { return ++frames, pool.CountActive() == 1; }, e.chargeTime));
      EXPECT_NEAR(static_cast<double>(frames) / 60, e.chargeTime / 2, 3.0 / 60) << "fired once charged";
      EXPECT_EQ(other.CountActive(), 0) << "from the pool of its projectileType";
      NormallEnemyProjectile* s = w.Shots().front();
      Vec2 toPlayer = w.home() - e.ball->position();
      // The cross product of unit vectors is the sine of the angle between them. It is also 0 for
      // a shot flying directly away, which is why the dot product is checked as well.
      EXPECT_NEAR(Cross(s->direction.Normalized(), toPlayer.Normalized()), 0, 1e-3f);
      EXPECT_GT(Dot(s->direction, toPlayer), 0) << "at the player";
      EXPECT_LT(Distance(s->gameObject().position(), e.ball->position()), 0.2f) << "from the ball";
      EXPECT_FLOAT_EQ(s->ProjectileDamage, e.projDamage);
      EXPECT_FALSE(e.projectileCharged);
      EXPECT_LT(e.ball->localScale().x, 0.05f) << "the ball empties and charges anew";
      // The next round waits for an active count of exactly 1, so this shot must be gone first.
      w.ClearShots();
    }
    Destroy(&e.gameObject());
    w.world.Frames(1);
  }
}

TEST_F(AttackerPhantomTest, AChargedPhantomOutOfRangeHoldsItsShot) {
  AttackerPhantom& e = w.Spawn<AttackerPhantom>("Attacker Phantom", {12, 0});
  e.StopNavmMesh = true;
  e.chargeTime = 0.5f;
  // Four times the charge time, so a phantom that ignored range would have fired by now.
  w.world.Seconds(2);
  EXPECT_TRUE(e.projectileCharged);
  EXPECT_EQ(w.ShotsInFlight(), 0) << "12 units away, out of range";
  // Slightly beyond attackRadius on purpose: a phantom may come to rest a little outside its
  // radius and must still be able to fire from there.
  e.gameObject().SetPosition(w.home() + Vec2{e.attackRadius + 0.4f, 0});
  w.world.Frames(2);
  EXPECT_EQ(w.ShotsInFlight(), 1) << "fires as soon as it is in range";
  EXPECT_FALSE(e.projectileCharged);
}

// Tuning that would divide by zero or loop without end is refused as bad
// content, naming the file and the field.
TEST_F(AttackerPhantomTest, ZeroChargesCountsAndIntervalsAreRefusedAsBadContent) {
  struct Case {
    const char* type;
    const char* field;
    const char* value;
  };
  // Besides zeros, the table holds values that are too large: a projectileType of 2 and a
  // countOfProjectile of 1000.
  const Case cases[] = {
      {"AttackerPhantom", "chargeTime", "0"},       {"AttackerPhantom", "projectileType", "2"},
      {"ShotgunPhantom", "countOfProjectile", "0"}, {"ShotgunPhantom", "countOfProjectile", "1000"},
      {"ClusterPhantom", "chargeTime", "0"},        {"LaserPhantom", "chargeTime", "0"},
      {"LaserPhantom", "beamHitInterval", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    // The value is pasted in without quotes so that it parses as a number, as in {"components":
    // [{"type": "LaserPhantom", "chargeTime": 0}]}.
    std::string description = std::string(R"({"components": [{"type": ")") + c.type + R"(", ")" + c.field +
                              "\": " + std::string(c.value) + "}]}";
    // Registration stands outside the try block, so it must accept the description; the refusal is
    // expected from Instantiate. The third argument is the file name that the error has to repeat.
    Templates::Register("bad shooter", Content::Value::Parse(description), "templates/bad_shooter.json");
    try {
      Templates::Instantiate("bad shooter", {0, 0}, 0, nullptr, &w.world.scene());
      ADD_FAILURE() << "was made";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("templates/bad_shooter.json"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string(c.field) + ": "), std::string::npos) << what;
      EXPECT_NE(what.find("outside the allowed range"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace rf::testing
