// The hidden trap swings open to ninety degrees, stops there, and does not
// swing again.
#include "weapons/hidden_trap.h"

#include <gtest/gtest.h>

#include "pickup_fixture.h"

namespace rf::testing {
namespace {

TEST_F(PickupTest, TrapSwingsOpenToNinetyDegreesAndStops) {
  GameObject* o = scene().CreateObject("Trap");
  scene().CreateObject("Section", o);
  auto* trap = o->AddComponent<HiddenTrap>();
  Frames(1);
  EXPECT_FALSE(trap->trapIsActive);
  trap->ActivateTrap();
  int frames = 0;
  while (trap->trapIsActive && frames < 2000) {
    Frames(1, 0.01);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.01, 9.0, 0.02);
  EXPECT_FLOAT_EQ(trap->trapSection->rotation(), 90);
  trap->ActivateTrap();
  Frames(10, 0.01);
  EXPECT_FLOAT_EQ(trap->trapSection->rotation(), 90);
  EXPECT_FALSE(trap->trapIsActive);
}

}  // namespace
}  // namespace rf::testing
