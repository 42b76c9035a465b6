// The death machine: taken out at its lowest rate, climbing toward the gun's
// fire rate while the trigger is held and never past it, falling back at
// its spin-down speed when the trigger rests.
#include "weapons/death_machine.h"

#include <gtest/gtest.h>

#include "gun_family_fixture.h"

namespace rf::testing {
namespace {

class DeathMachineTest : public GunFamilyWorld {
 protected:
  void SetUp() override {
    gun = Carried<DeathMachine>("DeathMachine");
    ASSERT_NE(gun, nullptr);
    gun->ChangeMagazineSize(2000);  // no reload in the way
  }
  DeathMachine* gun = nullptr;
};

TEST_F(DeathMachineTest, SpinsUpFromItsLowestRateAndStopsAtTheGunsRate) {
  EXPECT_FLOAT_EQ(gun->fireRate, 150) << "taken out at 150 shots a minute";
  EXPECT_FLOAT_EQ(gun->currentFireRate, 900);
  Hold(60);
  EXPECT_TRUE(gun->fireing);
  EXPECT_NEAR(gun->fireRate, 150 + 150 * 1.0f, 150 / 60.0f + 0.01f) << "150 a minute more each second";
  // (900 - 150) / 150 = 5 s to full rate; held on, it stays there.
  float highest = 0;
  for (int i = 0; i < 60 * 6; ++i) {
    Hold(1);
    highest = std::max(highest, gun->fireRate);
  }
  EXPECT_FLOAT_EQ(highest, gun->currentFireRate);
  EXPECT_FLOAT_EQ(gun->fireRate, gun->currentFireRate);
  // The delay between shots follows the spun-up rate: 60 / 900 s, that is
  // every 4th or 5th frame of 1/60 s (at 150 a minute it would be every 24th).
  int shots = 0;
  gun->OnFireEvent.Add([&] { ++shots; });
  Hold(120);
  EXPECT_GE(shots, 24) << "2 s at 900 a minute";
  EXPECT_LE(shots, 30);
}

TEST_F(DeathMachineTest, FallsBackAtItsSpinDownSpeedWhenTheTriggerRests) {
  Hold(60 * 6);
  ASSERT_FLOAT_EQ(gun->fireRate, 900);
  Hold(30, false);
  EXPECT_FALSE(gun->fireing) << "the trigger rests";
  // About 0.5 s at 500 a minute per second, less the frames before the rest was noticed.
  EXPECT_LE(gun->fireRate, 900 - 500 * 0.4f);
  EXPECT_GE(gun->fireRate, 900 - 500 * 0.5f - 1);
  Hold(120, false);
  EXPECT_FLOAT_EQ(gun->fireRate, 150) << "down to its lowest rate and no lower";
}

TEST_F(DeathMachineTest, PuttingItAwayAndTakingItOutStartsAgainAtItsLowestRate) {
  Hold(120);
  ASSERT_GT(gun->fireRate, 300);
  gun->gameObject().SetActive(false);
  gun->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(gun->fireRate, 150);
}

}  // namespace
}  // namespace rf::testing
