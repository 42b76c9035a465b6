// Pickups that fly to the player: an attracted one lands on the player when
// closer than a step, and keeps flying at its speed after a moving player.
#include <gtest/gtest.h>

#include "pickup_fixture.h"
#include "weapons/crystal_item.h"

namespace rf::testing {
namespace {

TEST_F(PickupTest, AttractedCrystalLandsOnThePlayerWhenCloserThanAStep) {
  // Away from the real collector, flying to a stand-in point 0.05 units off.
  GameObject* home = scene().CreateObject("Home");
  home->SetPosition({50, 50});
  GameObject* o = Templates::Instantiate("Crystal Item", {50.05f, 50}, 0, nullptr, &scene());
  auto* crystal = o->GetComponent<CrystalItem>();
  Frames(1);
  crystal->player = home;
  crystal->GoTOPlayer();
  Frames(1);  // one frame at 10 units/s covers 0.05
  EXPECT_EQ(o->position(), home->position());
  home->SetPosition({52, 50});
  Frames(6);
  EXPECT_NEAR(o->position().x, 51.0f, 1e-3) << "keeps flying at its speed";
}

}  // namespace
}  // namespace rf::testing
