// Experience orbs: one touched without attraction is collected and, made
// without a pool, removed; a player walking over orbs collects them through
// the physics.
#include "weapons/xp_item.h"

#include <gtest/gtest.h>

#include "pickup_fixture.h"
#include "weapons/experience_counter.h"

namespace rf::testing {
namespace {

TEST_F(PickupTest, ExperienceTouchedWithoutAttractionIsCollected) {
  GameObject* o = Templates::Instantiate("Xp Item", {9, 9}, 0, nullptr, &scene());
  auto* xp = o->GetComponent<XpItem>();
  xp->SetXpAmount(7);
  EXPECT_FALSE(xp->IntoPlayer);
  xp->OnTriggerEnter(*collector);
  EXPECT_FLOAT_EQ(scene().System<ExperienceCounter>().total, 7);
  Frames(1);
  EXPECT_FALSE(scene().FindObjectOfType<XpItem>()) << "made without a pool: removed";
}

TEST_F(PickupTest, PlayerWalkingOverOrbsCollectsThemThroughThePhysics) {
  for (int i = 0; i < 3; ++i)
    Templates::Instantiate("Xp Item", player->gameObject().position() + Vec2{0.2f * i, 0}, 0, nullptr, &scene())
        ->GetComponent<XpItem>()
        ->SetXpAmount(5);
  Frames(5);
  EXPECT_FLOAT_EQ(scene().System<ExperienceCounter>().total, 15);
  EXPECT_EQ(scene().System<ExperienceCounter>().orbs, 3);
}

}  // namespace
}  // namespace rf::testing
