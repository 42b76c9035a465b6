// The pumice necklace in a real run: which shots carry the extra
// projectiles, and that putting it away with a bonus waiting takes the bonus
// off again.
#include "loadout/pumice_necklace_memoricall.h"

#include <gtest/gtest.h>

#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class PumiceTest : public KindTest {
 protected:
  // Fires one shot of the gun in hand; the projectiles it made.
  int Shot() {
    Weapon* gun = player().weapon;
    gun->Fire();
    return static_cast<int>(gun->currentOneFireProjectiles.size());
  }
};

TEST_F(PumiceTest, ShotsFiveNineAndThirteenCarryFourMore) {
  auto* necklace = Kind<PumiceNecklaceMemoricall>("PumiceNecklaceMemoricall");
  StartRun();
  const int plain = player().weapon->currentNumberOfBulletPerShot;
  Activate(necklace);
  std::vector<int> boosted;
  for (int shot = 1; shot <= 14; ++shot) {
    int n = Shot();
    if (n != plain) {
      EXPECT_EQ(n, plain + 4) << "shot " << shot;
      boosted.push_back(shot);
    }
  }
  EXPECT_EQ(boosted, (std::vector<int>{5, 9, 13}));
}

TEST_F(PumiceTest, PuttingItAwayRightAfterShotEightTakesTheWaitingBonusOff) {
  auto* necklace = Kind<PumiceNecklaceMemoricall>("PumiceNecklaceMemoricall");
  StartRun();
  const std::vector<StatBits> before = Stats();
  const int plain = player().weapon->currentNumberOfBulletPerShot;
  Activate(necklace);
  for (int shot = 1; shot <= 8; ++shot) Shot();
  ASSERT_TRUE(necklace->pending) << "shot 9 would carry the bonus";
  necklace->OnMemoricallDeactivate();
  EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  EXPECT_EQ(Shot(), plain);
}

}  // namespace
}  // namespace rf::testing_loadout
