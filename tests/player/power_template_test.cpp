// The power upgrades' levels add their power with the values of the power's
// template: the dash upgrade's wave and the fire-rate upgrade's heat-up power
// read from their templates, the shield upgrade's shield made from its
// template under the player; a level taken back switches the power off.
#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "player/shield_manager.h"
#include "player/upgrades/dash_upgrade.h"
#include "player/upgrades/fire_rate_upgrade.h"
#include "player/upgrades/shield_upgrade.h"
#include "upgrade_effects_fixture.h"

namespace rf::testing_run {
namespace {

TEST_F(UpgradeEffectsTest, PowerLevelsAddTheirComponentsWithTheTemplatesValues) {
  MakeRun(false);
  auto dash = Make<DashUpgrade>();
  dash->UpgradeLevel_3(true);
  auto* wave = player->GetComponent<DashWave>();
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(wave->enabled());
  EXPECT_FLOAT_EQ(wave->currentWaveKnockBackRadius, 5);
  EXPECT_FLOAT_EQ(wave->currentWaveKnockBackPower, 500);
  EXPECT_FLOAT_EQ(wave->currentWavePercentDamage, 50);
  EXPECT_EQ(wave->BlastWave, "Dash Blast Wave");
  dash->UpgradeLevel_3(false);
  EXPECT_FALSE(wave->enabled());
  EXPECT_EQ(player->gameObject().GetComponents<DashWave>().size(), 1u) << "the one component is reused";

  auto fire = Make<FireRateUpgrade>();
  float walk = player->currentWalkSpeed;
  fire->UpgradeLevel_4(true);
  auto* heat = player->GetComponent<HeatUpPower>();
  ASSERT_NE(heat, nullptr);
  EXPECT_FLOAT_EQ(heat->increaseDamagePerComboPercent, 5);
  EXPECT_FLOAT_EQ(heat->maxCombo, 10);
  EXPECT_FLOAT_EQ(player->currentWalkSpeed, walk - 0.3f * player->initialWalkSpeed);

  auto shield = Make<ShieldUpgrade>();
  shield->UpgradeLevel_1(true);
  ShieldManager* s = shield->shield();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().parent(), &player->gameObject());
  EXPECT_FLOAT_EQ(s->initGenerateShieldTime, 30);
  Step();
  EXPECT_TRUE(s->shieldActive) << "the shield rises at once";
  EXPECT_TRUE(player->justHPInvulnerable);
  shield->UpgradeLevel_2(true);
  EXPECT_FLOAT_EQ(s->currectGenerateShieldTime, 20);
  shield->UpgradeLevel_3(true);
  EXPECT_TRUE(s->shieldBlast);
}

}  // namespace
}  // namespace rf::testing_run
