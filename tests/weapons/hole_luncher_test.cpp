// The black-hole launcher: its shots carry the hole the gun makes, with the
// explosion's damage and push following the gun's upgrades.
#include "weapons/hole_luncher.h"

#include <gtest/gtest.h>

#include "gun_family_fixture.h"
#include "weapons/black_hole_projectile.h"

namespace rf::testing {
namespace {

// Uses guns made by Loose, which need no player, so Fire can be called directly and the shot
// inspected before any frame moves it.
class HoleLuncherTest : public GunFamilyWorld {};

TEST_F(HoleLuncherTest, ItsShotsCarryTheHoleScaledByTheGunsUpgrades) {
  struct Case {
    float damagePercent, knockPercent;
  };
  // Each case builds a new gun, so the percentages never add up across cases. The last one changes
  // both at once, in opposite directions, which would reveal the two being swapped.
  for (const Case c : {Case{0, 0}, Case{30, 0}, Case{-50, 100}}) {
    HoleLuncher* gun = Loose<HoleLuncher>("Hole Luncher", 100);
    ASSERT_NE(gun, nullptr);
    gun->holeScale = {1.5f, 1.25f};
    gun->ChangeDamage(c.damagePercent);
    gun->ChangeKnockbackPower(c.knockPercent);
    gun->Fire();
    ASSERT_EQ(gun->currentOneFireProjectiles.size(), 1u);
    auto* shot = ComponentCast<BlackHoleProjectile>(gun->currentOneFireProjectiles[0]);
    ASSERT_NE(shot, nullptr) << "the template fires black-hole shots";
    // The percentage applies to the gun's initial value: -50 gives a factor of 0.5, and a knock of
    // 100 gives 2. Radius and duration stay unscaled.
    EXPECT_NEAR(shot->holeExplodeDamage, gun->initHoleExplodeDamage * (1 + c.damagePercent / 100), 1e-3);
    EXPECT_NEAR(shot->holeExplodeKnockback, gun->initHoleKnockback * (1 + c.knockPercent / 100), 1e-3);
    EXPECT_FLOAT_EQ(shot->holeExplodeRadius, gun->initHoleRadius);
    EXPECT_FLOAT_EQ(shot->holeDuration, gun->initHoleDuration);
    EXPECT_FLOAT_EQ(shot->holeScale.x, 1.5f);
    EXPECT_FLOAT_EQ(shot->holeScale.y, 1.25f);
  }
}

}  // namespace
}  // namespace rf::testing
