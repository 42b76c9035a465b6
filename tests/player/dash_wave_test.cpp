// The dash wave power: at the end of a dash it pushes by distance and deals
// half the damage of the gun in hand.
#include "powers_fixture.h"

namespace rf::testing_run {
namespace {

TEST_F(PowersTest, TheDashWavePushesByDistanceAndDealsHalfTheGunsDamage) {
  MakeRun(false);
  SetGuns(3, 6);
  Target* half = MakeTarget({2.5f, 0});
  Target* edge = MakeTarget({0, -5});
  Target* beyond = MakeTarget({6, 0});
  MakeWave();
  player->OnDashCompleteEvent.Raise();
  EXPECT_NEAR(half->lastForce, 250, 1e-3);
  EXPECT_NEAR(half->lastDirection.x, 1, 1e-5);
  EXPECT_FLOAT_EQ(half->damage, 1.5f);
  EXPECT_NEAR(edge->lastForce, 0, 1e-3) << "no push at the edge";
  EXPECT_FLOAT_EQ(edge->damage, 1.5f) << "but full damage";
  EXPECT_EQ(beyond->hits, 0);
  // After a gun change the wave takes the new gun's damage.
  auto guns = player->GetAllWeapons();
  if (guns.size() > 1) {
    guns[1]->currentDamage = 10;
    player->weapon = guns[1];
    player->OnWeaponChangeEvent.Raise();
    player->OnDashCompleteEvent.Raise();
    EXPECT_FLOAT_EQ(half->damage, 1.5f + 5);
  }
}

}  // namespace
}  // namespace rf::testing_run
