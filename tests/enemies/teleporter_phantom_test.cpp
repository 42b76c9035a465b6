// The teleporter phantom: charged, it dodges the first hit whatever its size
// (and that hit's push) by jumping to one of the 20 points of a circle around
// the player, with its effect; hits are then taken normally until it has
// charged again.
#include "enemies/teleporter_phantom.h"

#include <cmath>

#include "platform/scene.h"
#include "trait_world.h"

namespace rf::testing {
namespace {

class TeleporterPhantomTest : public TraitTest {};

TEST_F(TeleporterPhantomTest, TheFirstHitIsDodgedByTeleportingAndLaterHitsLandUntilItCharges) {
  const float sizes[] = {1, 1000};
  for (float size : sizes) {
    SCOPED_TRACE(size);
    TeleporterPhantom& t = Make<TeleporterPhantom>("Teleporter Phantom", {9, 0}, 10);
    t.StopNavmMesh = true;
    t.teleportChargeDuration = 1;
    world.Frames(1);
    float hp = t.hp;
    // A gun's hit: the push, then the damage.
    t.GetKnockBack(500, {1, 0});
    t.GetDamage(size);
    EXPECT_EQ(t.hp, hp) << "dodged";
    EXPECT_FALSE(t.teleportCharged);
    ASSERT_NE(world.scene().Find("Teleport Vfx"), nullptr);
    Vec2 from = t.gameObject().position() - PlayerAt();
    EXPECT_NEAR(from.Length(), t.teleportRadius, 1e-3f) << "on the circle around the player";
    float angle = std::atan2(from.y, from.x) * 57.29578f;
    EXPECT_NEAR(std::remainder(angle, 18.0f), 0, 0.01f) << "one of the 20 points, at " << angle;
    world.Frames(3);
    EXPECT_NEAR((t.gameObject().position() - PlayerAt()).Length(), t.teleportRadius, 1e-3f)
        << "and not pushed by the dodged hit";
    t.GetDamage(2);
    EXPECT_FLOAT_EQ(t.hp, hp - 2) << "the next hit lands";
    world.Seconds(1.1);
    EXPECT_TRUE(t.teleportCharged);
    t.GetDamage(2);
    EXPECT_FLOAT_EQ(t.hp, hp - 2) << "charged again: dodged";
    Destroy(&t.gameObject());
    world.Frames(1);
  }
}

}  // namespace
}  // namespace rf::testing
