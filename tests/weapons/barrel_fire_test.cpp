// The muzzle flash goes back to its pool after its delay.
#include "weapons/barrel_fire.h"

#include <gtest/gtest.h>

#include "pickup_fixture.h"
#include "platform/pool.h"

namespace rf::testing {
namespace {

// Runs one flash through get, Setup and timed return, with a pool whose callbacks switch the
// object on when taken and off when given back, so the active flag shows which side it is on.
TEST_F(PickupTest, MuzzleFlashGoesBackToItsPoolAfterItsDelay) {
  ObjectPool<BarrelFire> pool(
      {[&]() -> BarrelFire* {
         auto* f = Templates::Instantiate("Muzzle Flash", {}, 0, nullptr, &scene())->GetComponent<BarrelFire>();
         f->gameObject().SetActive(false);
         return f;
       },
       [](BarrelFire* f) { f->gameObject().SetActive(true); },
       [](BarrelFire* f) { f->gameObject().SetActive(false); },
       {}});
  BarrelFire* flash = pool.Get();
  flash->pool = &pool;
  flash->destroyDelay = 0.2f;
  flash->Setup();
  // At 60 frames a second the 0.2 s delay is 12 frames: 11 stop just short of it, and two more
  // pass it.
  Frames(11);
  EXPECT_TRUE(flash->gameObject().activeSelf());
  Frames(2);
  EXPECT_FALSE(flash->gameObject().activeSelf());
  EXPECT_EQ(pool.CountInactive(), 1);
}

}  // namespace
}  // namespace rf::testing
