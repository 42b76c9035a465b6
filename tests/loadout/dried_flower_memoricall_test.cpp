// The dried flower in a real run: flowers count until the limit, a batch
// that crosses it counts in full, and what it gave stays when it is put away.
#include "loadout/dried_flower_memoricall.h"

#include <gtest/gtest.h>

#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(KindTest, ABatchCrossingFifteenFlowersCountsInFullAndLaterOnesNothing) {
  auto* flower = Kind<DriedFlowerMemoricall>("DriedFlowerMemoricall");
  StartRun();
  Activate(flower);
  run().AddCrystalFlower(14);
  Weapon* gun = guns().back();  // not the one in hand: every gun gains
  const float damage14 = gun->currentDamage, fireRate14 = gun->currentFireRate;
  run().AddCrystalFlower(3);
  EXPECT_EQ(flower->flowerCount, 17);
  EXPECT_NEAR(gun->currentDamage - damage14, 0.09f * gun->initDamage, 2e-3) << "+9 % of the initial damage";
  EXPECT_NEAR(gun->currentFireRate - fireRate14, 0.09f * gun->initFireRate, 2e-3);
  const std::vector<StatBits> at17 = Stats();
  run().AddCrystalFlower(2);
  EXPECT_EQ(flower->flowerCount, 17);
  EXPECT_EQ(Changed(at17, Stats()), std::vector<std::string>{});
  flower->OnMemoricallDeactivate();
  EXPECT_EQ(Changed(at17, Stats()), std::vector<std::string>{}) << "the buffs stay for the run";
}

TEST_F(KindTest, TakingTheFlowerAgainKeepsItsCountForTheRun) {
  auto* flower = Kind<DriedFlowerMemoricall>("DriedFlowerMemoricall");
  StartRun();
  Activate(flower);
  run().AddCrystalFlower(12);
  flower->OnMemoricallDeactivate();
  run().AddCrystalFlower(5);  // not held: not counted
  Activate(flower);
  EXPECT_EQ(flower->flowerCount, 12);
  run().AddCrystalFlower(4);
  EXPECT_EQ(flower->flowerCount, 16);
}

}  // namespace
}  // namespace rf::testing_loadout
