// What the damage upgrade's levels do to every carried gun, with the numbers
// the upgrade is designed around, stacking on the initial damage with the
// public damage upgrade; a level taken back undoes it.
#include "player/upgrades/damage_upgrade.h"

#include "../upgrade_effects_fixture.h"
#include "player/upgrades/public_damage_upgrade.h"

namespace rf::testing_run {
namespace {

TEST_F(UpgradeEffectsTest, DamageLevelsAndThePublicDamageStackOnInitialDamage) {
  MakeRun(false);
  SetGuns(3, 6);
  auto damage = Make<DamageUpgrade>();
  damage->UpgradeLevel_1(true);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 3.9f);
  damage->UpgradeLevel_2(true);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 4.5f);
  EXPECT_FLOAT_EQ(Gun()->currentBulletSize, 1.25f);
  for (Weapon* w : player->GetAllWeapons()) EXPECT_FLOAT_EQ(w->currentDamage, 4.5f) << "every carried gun";
  damage->UpgradeLevel_5(true);
  EXPECT_TRUE(Gun()->incendiaryBullet);
  // Taking a level back undoes it.
  damage->UpgradeLevel_2(false);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 3.9f);

  SetGuns(3, 6);
  auto pub = Make<PublicDamageUpgrade>();
  for (int i = 0; i < 3; ++i) pub->UpgradeLevel_1(true);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 3.9f) << "three times +10 % of 3";
}

}  // namespace
}  // namespace rf::testing_run
