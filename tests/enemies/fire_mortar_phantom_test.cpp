// The fire mortar phantom with its real template: it keeps attackRadius
// from the player, fires a shell only while the player stands in the ring
// between minAttackRadius and attackRadius (+0.5), never closer even when
// charged, and charges for chargeTime between shots.
#include "enemies/fire_mortar_phantom.h"

#include <gtest/gtest.h>

#include "enemies/fire_mortar_projectile.h"
#include "shots_fixture.h"

namespace rf::testing {
namespace {

class FireMortarPhantomTest : public ShotsTest {
 protected:
  FireMortarPhantom& Phantom(Vec2 at, bool hold) {
    auto& p = Make<FireMortarPhantom>("Fire Mortar Phantom", at);
    p.InitializeHP(1);
    p.StopNavmMesh = hold;
    return p;
  }
};

TEST_F(FireMortarPhantomTest, ItFiresOnlyWhileThePlayerIsInTheRingBetweenItsRadii) {
  struct Case {
    float distance;
    bool fires;
  };
  const Case cases[] = {{1.5f, false}, {2.9f, false}, {3.2f, true}, {6.4f, true}, {6.6f, false}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    FireMortarPhantom& p = Phantom(home() + Vec2{-c.distance, 0}, true);
    ASSERT_TRUE(p.projectileCharged) << "starts charged";
    world.Seconds(1);
    EXPECT_EQ(Count<FireMortarEnemyProjectile>() > 0 || !p.projectileCharged, c.fires);
    EXPECT_EQ(p.projectileCharged, !c.fires);
    Destroy(&p.gameObject());
    for (auto* s : world.scene().FindObjectsOfType<FireMortarEnemyProjectile>()) s->DestroyObj();
    world.Frames(1);
  }
}

TEST_F(FireMortarPhantomTest, ItChargesBetweenShots) {
  FireMortarPhantom& p = Phantom(home() + Vec2{-5, 0}, true);
  int shells = 0;
  Ref<FireMortarEnemyProjectile> last;
  bool flying = false;
  for (int f = 0; f < static_cast<int>((p.chargeTime * 2 + 0.5f) * 60); ++f) {
    world.Frames(1);
    // A shell taken again from its pool is the same object: a new flight is
    // one that starts after none was flying, or another shell.
    FireMortarEnemyProjectile* s = world.scene().FindObjectOfType<FireMortarEnemyProjectile>();
    if (s && (s != last.get() || !flying)) ++shells;
    if (s) last = s;
    flying = s != nullptr;
  }
  EXPECT_EQ(shells, 3) << "at once, after one charge, after two";
}

TEST_F(FireMortarPhantomTest, ItKeepsItsDistanceFromThePlayer) {
  FireMortarPhantom& p = Phantom(home() + Vec2{-12, 0}, false);
  world.Seconds(8);
  EXPECT_NEAR(Distance(p.moveTargetPos, home()), p.attackRadius, 1e-3f);
  EXPECT_NEAR(Distance(p.gameObject().position(), home()), p.attackRadius, 0.6f);
}

TEST_F(FireMortarPhantomTest, AMinimumRadiusOutsideTheRangeIsBadContent) {
  std::string error = ErrorOfChangedTemplate("Fire Mortar Phantom", "FireMortarPhantom", "minAttackRadius", 7);
  EXPECT_NE(error.find("changed.json"), std::string::npos) << error;
  EXPECT_NE(error.find("minAttackRadius"), std::string::npos) << error;
}

}  // namespace
}  // namespace rf::testing
