// The crystal launcher: its sharp crystal every fifth shot costs exactly one
// carried crystal, waits for one when none is carried, and scales with the
// gun's upgrades; taking the gun out starts the count again.
#include "weapons/crystal_launcher.h"

#include <gtest/gtest.h>

#include "gun_family_fixture.h"
#include "run/game_manager.h"
#include "weapons/crystal_launcher_crystal_shard.h"

namespace rf::testing {
namespace {

// Each test gets a fresh run and a gun with 1000 rounds, so no reload breaks into the shot count.
// Tests that need a shard set the carried crystals themselves.
class CrystalLauncherTest : public GunFamilyWorld {
 protected:
  void SetUp() override {
    run = scene().CreateObject("GameManager")->AddComponent<GameManager>();
    gun = Loose<CrystalLauncher>("Crystal Launcher", 1000);
    ASSERT_NE(gun, nullptr);
  }
  // Counts the shards out of the pool at this moment, not all those ever fired. The tests run no
  // frames between shots, so an earlier shard still counts.
  int Shards() { return Out(gun->SharpProjectilePool, scene()); }
  GameManager* run = nullptr;
  CrystalLauncher* gun = nullptr;
};

TEST_F(CrystalLauncherTest, TheFifthShotSpendsExactlyOneCarriedCrystal) {
  run->SetUnsafeCrystals(3);
  for (int shot = 1; shot <= 4; ++shot) gun->Fire();
  EXPECT_EQ(Shards(), 0);
  EXPECT_EQ(run->UnsafeCrystals(), 3);
  gun->Fire();
  EXPECT_EQ(Shards(), 1) << "the 5th shot";
  EXPECT_EQ(run->UnsafeCrystals(), 2) << "exactly one crystal";
  EXPECT_EQ(gun->fireCount, 0);
  EXPECT_EQ(gun->currentOneFireProjectiles.size(), 1u) << "beside the normal shot";
}

TEST_F(CrystalLauncherTest, WithoutACrystalEveryLaterShotTriesAgain) {
  run->SetUnsafeCrystals(0);
  // Shots 5, 6 and 7 each reach the threshold and find no crystal. The count isn't reset by a
  // failed try, which is why one crystal is enough for shot 8.
  for (int shot = 1; shot <= 7; ++shot) gun->Fire();
  EXPECT_EQ(Shards(), 0) << "no crystal: no shard";
  EXPECT_EQ(gun->fireCount, 7) << "the count keeps rising";
  EXPECT_EQ(run->UnsafeCrystals(), 0) << "never below nothing";
  run->SetUnsafeCrystals(1);
  gun->Fire();
  EXPECT_EQ(Shards(), 1) << "the 8th shot, once a crystal is carried";
  EXPECT_EQ(run->UnsafeCrystals(), 0);
  // Shot 8 put the count back to 0, so shots 5 and 6 of this round are due again but find nothing
  // to spend. The one shard counted is still the earlier one.
  for (int shot = 1; shot <= 6; ++shot) gun->Fire();
  EXPECT_EQ(Shards(), 1) << "spent: the next ones wait again";
  EXPECT_EQ(gun->fireCount, 6);
}

TEST_F(CrystalLauncherTest, TheShardsDamageRisesWithTheGunsDamage) {
  run->SetUnsafeCrystals(1);
  gun->ChangeDamage(30);
  // With a threshold of 1 the very first shot sends the shard, so the upgrade is the only thing
  // that has changed before it.
  gun->countFireToFireSpecical = 1;
  gun->Fire();
  CrystalLauncherCrystalShard* shard = scene().FindObjectOfType<CrystalLauncherCrystalShard>();
  ASSERT_NE(shard, nullptr);
  EXPECT_NEAR(shard->damageAmount, gun->sharpCrystalDamage * 1.3f, 1e-4);
  // Piercing is a sum of the gun's and the shard's own values, while damage is scaled by 1.3.
  EXPECT_EQ(shard->piercing, gun->currentPiercing + gun->sharpCrystalPiercing);
  EXPECT_FALSE(shard->explosive);
}

TEST_F(CrystalLauncherTest, TakingTheGunOutStartsTheCountAgain) {
  // Three shots stay below the threshold of five, so a count of 0 afterwards can only come from
  // switching the gun off and on.
  for (int shot = 1; shot <= 3; ++shot) gun->Fire();
  gun->gameObject().SetActive(false);
  gun->gameObject().SetActive(true);
  EXPECT_EQ(gun->fireCount, 0);
}

}  // namespace
}  // namespace rf::testing
