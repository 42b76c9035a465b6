// The mini drone in a real run: made by the drone specialist upgrade, its
// damage follows the player's level, it fires only while the player may
// shoot and stops for good when the player dies.
#include "loadout/mini_drone.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drone_fixture.h"
#include "player/upgrades/drone_specialist_upgrade.h"

namespace rf::testing_loadout {
namespace {

// The mini drone's own shots now in flight.
std::vector<Projectile*> OwnShots(MiniDrone& d, const std::vector<Projectile*>& all) {
  std::vector<Projectile*> out;
  for (Projectile* p : all)
    if (p->pool == &d.ProjectilePool.pool()) out.push_back(p);
  return out;
}

class MiniDroneTest : public DroneTest {
 protected:
  // A mini drone made the way a player gets one: the catalogue's upgrade.
  MiniDrone* FromUpgrade() {
    auto* up = dynamic_cast<DroneSpecialistUpgrade*>(UpgradeManager::Instance().Find("DroneSpecialistUp"));
    EXPECT_NE(up, nullptr) << "the run upgrades offer mini drones";
    if (!up) return nullptr;
    up->OnLevelUpgrade();
    MiniDrone* d = scene().FindObjectOfType<MiniDrone>();
    EXPECT_NE(d, nullptr);
    if (d) {
      EXPECT_EQ(d->targetOffset, up->firstDronePos) << "placed by the upgrade";
    }
    return d;
  }
  std::vector<Projectile*> Own(MiniDrone& d) { return OwnShots(d, ShotsInFlight()); }
};

TEST_F(MiniDroneTest, AtLevelFiveEachShotDeals1Point25AlongTheAim) {
  StartRun();
  EXPECT_EQ(DronesInSummary(), 0);
  MiniDrone* d = FromUpgrade();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(DronesInSummary(), 1);
  Seconds(6);  // it flies in from the edge of the view
  Vec2 place = player().gameObject().position() + d->targetOffset;
  EXPECT_LT(Distance(d->gameObject().position(), place), 0.05f);
  SetLevel(5);
  Aim({0, 1});
  Seconds(0.5);
  std::vector<Projectile*> shots = Own(*d);
  ASSERT_FALSE(shots.empty());
  for (Projectile* p : shots) {
    EXPECT_FLOAT_EQ(p->damageAmount, 1.25f);
    float off = std::remainder(p->gameObject().rotation() - 90, 360.0f);
    EXPECT_LE(std::fabs(off), d->maxMissDegree + 1e-3f) << "along the aim, within its miss";
  }
  EXPECT_NEAR(std::remainder(d->gameObject().rotation() - 90, 360.0f), 0, 1e-3) << "turned with the aim";
}

TEST_F(MiniDroneTest, ItNeverFiresWhileThePlayerMayNotShoot) {
  StartRun();
  MiniDrone* d = FromUpgrade();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(NeverFires(d->ProjectilePool, 3));
  EXPECT_FALSE(d->shoot);
  Aim({1, 0});
  Seconds(0.5);
  EXPECT_TRUE(d->shoot);
  EXPECT_FALSE(Own(*d).empty());
  Aim({});
  Seconds(1.2);  // every shot out has ended
  ASSERT_TRUE(Own(*d).empty());
  EXPECT_TRUE(NeverFires(d->ProjectilePool, 1)) << "none fired once the aim was let go";
}

TEST_F(MiniDroneTest, AfterThePlayersDeathItNeitherFiresNorMoves) {
  StartRun();
  MiniDrone* d = FromUpgrade();
  ASSERT_NE(d, nullptr);
  Seconds(2);
  Aim({1, 0});
  Seconds(0.3);
  ASSERT_FALSE(Own(*d).empty());
  player().PlayerDeath();
  Vec2 frozenAt = d->gameObject().position();
  float frozenTurn = d->gameObject().rotation();
  player().gameObject().SetPosition(player().gameObject().position() + Vec2{3, 0});
  Seconds(0.5);
  EXPECT_TRUE(d->isDead);
  EXPECT_EQ(d->gameObject().position(), frozenAt);
  EXPECT_EQ(d->gameObject().rotation(), frozenTurn);
  // Every shot still out left before the death: it has flown at least 0.5 s.
  for (Projectile* p : Own(*d)) EXPECT_GE(p->distance, d->bulletSpeed * 0.5f - 0.2f);
}

}  // namespace
}  // namespace rf::testing_loadout
