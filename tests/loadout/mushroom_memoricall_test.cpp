// The mushroom: a pooled strike at every tenth shot.
#include "loadout/mushroom_memoricall.h"

#include "loadout/lightning.h"
#include "platform/copy_pools.h"
#include "summons_fixture.h"
#include "weapons/weapon.h"

namespace rf::testing_loadout {
namespace {

// IdleCount is read at both ends of the test. It equals kPoolCapacity before the first shot and
// must equal it again once both strikes are over.
TEST_F(SummonsTest, TheMushroomStrikesAtEveryTenthShotFromItsPool) {
  StartRun();
  Summon("MushroomMemoricall");
  Dummy* d = MakeDummy({3, 0});
  EXPECT_EQ(CopyPoolsOf(scene()).IdleCount("Lightning"), MushroomMemoricall::kPoolCapacity) << "made ready";
  Weapon* gun = player().GetCurrentWeapon();
  ASSERT_NE(gun, nullptr);
  // Raising the fire event counts as a shot without any projectile flying. Nine of them stop one
  // short of the strike.
  for (int shot = 1; shot <= 9; ++shot) gun->OnFireEvent.Raise();
  Step();
  // Every Lightning found less the idle ones gives the strikes that are out, so the waiting pool
  // copies don't count as hits.
  EXPECT_EQ(Count<Lightning>() - CopyPoolsOf(scene()).IdleCount("Lightning"), 0);
  gun->OnFireEvent.Raise();
  Seconds(0.1);
  EXPECT_EQ(d->hits, 1) << "the 10th shot";
  Lightning* strike = nullptr;
  for (Lightning* l : scene().FindObjectsOfType<Lightning>()) strike = l;
  ASSERT_NE(strike, nullptr);
  EXPECT_TRUE(strike->pooled());
  // Another gun of the player counts with the same counter.
  auto guns = player().GetAllWeapons();
  // The index cycles through the guns, so with two or more of them no single gun fires ten times
  // here. The second hit can then only come from a count they share.
  for (int shot = 1; shot <= 10; ++shot) guns[shot % guns.size()]->OnFireEvent.Raise();
  Seconds(0.1);
  EXPECT_EQ(d->hits, 2) << "the 20th shot";
  Seconds(1.5);
  EXPECT_EQ(CopyPoolsOf(scene()).IdleCount("Lightning"), MushroomMemoricall::kPoolCapacity) << "both strikes went back";
  EXPECT_EQ(CopyPoolsOf(scene()).MadeCount("Lightning"), MushroomMemoricall::kPoolCapacity) << "none made anew";
}

}  // namespace
}  // namespace rf::testing_loadout
