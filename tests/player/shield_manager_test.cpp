// The three powers the upgrades add: the shield, the dash wave and the heat-up power.
#include <cmath>

#include "platform/numbers.h"
#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "player/shield_manager.h"
#include "run_fixture.h"

namespace rf::testing_run {
namespace {

class PowersTest : public RunTest {
 protected:
  ShieldManager* MakeShield() {
    GameObject* o = Templates::Instantiate("Shield", player->gameObject().position(), 0, &player->gameObject());
    auto* s = o->GetComponent<ShieldManager>();
    s->Setup(30);
    Step();
    return s;
  }
  DashWave* MakeWave() {
    auto* wave = player->gameObject().AddComponent<DashWave>();
    DashWave settings;
    wave->Setup(settings);
    return wave;
  }
  HeatUpPower* MakeHeat() {
    auto* heat = player->gameObject().AddComponent<HeatUpPower>();
    HeatUpPower settings;
    heat->Setup(settings);
    return heat;
  }
  Weapon* Gun() { return player->GetCurrentWeapon(); }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(PowersTest, TheShieldAbsorbsOneHitAndRisesAgainAfterItsChargeTime) {
  MakeRun(false);
  Target* enemy = MakeTarget({1.5f, 0});
  ShieldManager* shield = MakeShield();
  ASSERT_TRUE(shield->shieldActive);
  GameObject* vfx = shield->gameObject().Find("ShieldVfx");
  ASSERT_NE(vfx, nullptr);
  EXPECT_TRUE(vfx->activeSelf());
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->hp, 3) << "the hit costs no health";
  EXPECT_FALSE(shield->shieldActive);
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_FALSE(player->justHPInvulnerable);
  EXPECT_TRUE(player->NormalInvulnerable) << "the normal post-hit invulnerability";
  EXPECT_GT(enemy->lastForce, 0) << "the knock-back wave";
  EXPECT_EQ(enemy->hits, 0) << "no blast without the blast level";
  Seconds(29.5f);
  EXPECT_FALSE(shield->shieldActive);
  Seconds(1);
  EXPECT_TRUE(shield->shieldActive) << "up again 30 s later";
  EXPECT_TRUE(player->justHPInvulnerable);
  // The second shield level: 20 s.
  shield->ChargeUpgrade(-10);
  Seconds(3);  // past the invulnerability of the last hit
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->hp, 3);
  Seconds(19.5f);
  EXPECT_FALSE(shield->shieldActive);
  Seconds(1);
  EXPECT_TRUE(shield->shieldActive);
}

TEST_F(PowersTest, AHitOnAnInvulnerablePlayerStillBreaksTheShield) {
  MakeRun(false);
  ShieldManager* shield = MakeShield();
  player->InvulnerableActivator(2);
  player->GetDamage(1);
  EXPECT_FALSE(shield->shieldActive);
  EXPECT_FLOAT_EQ(player->hp, 3);
}

TEST_F(PowersTest, TheBlastDamagesAndFreezesByThePlayersLevel) {
  MakeRun(false);
  Target* inside = MakeTarget({5.5f, 0});
  Target* outside = MakeTarget({0, 7});
  ShieldManager* shield = MakeShield();
  shield->shieldBlast = true;
  levels->currentLevel = 10;
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(inside->damage, 7.5f);
  EXPECT_FLOAT_EQ(inside->frostPercent, 50);
  EXPECT_FLOAT_EQ(inside->frostDuration, 8);
  EXPECT_EQ(outside->hits, 0);
}

TEST_F(PowersTest, TheBuffIsInForceExactlyWhileTheShieldIsUp) {
  MakeRun(false);
  SetGuns(3, 6);
  float run = player->currentRunSpeed, walk = player->currentWalkSpeed;
  ShieldManager* shield = MakeShield();
  shield->ShieldBuffUpgrade();  // applied at once: the shield is up
  EXPECT_FLOAT_EQ(player->currentRunSpeed, run + 0.1f * player->initialRunSpeed);
  EXPECT_FLOAT_EQ(player->currentWalkSpeed, walk + 0.1f * player->initialWalkSpeed);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 3.6f);
  EXPECT_FLOAT_EQ(Gun()->currentNormalMissDegree, Gun()->initNormalMissDegree * 0.8f);
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->currentRunSpeed, run);
  EXPECT_FLOAT_EQ(player->currentWalkSpeed, walk);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 3);
  Seconds(30.5f);
  ASSERT_TRUE(shield->shieldActive);
  EXPECT_FLOAT_EQ(Gun()->currentDamage, 3.6f) << "rising again brings the buff back";
}

TEST_F(PowersTest, TheDashWavePushesByDistanceAndDealsHalfTheGunsDamage) {
  MakeRun(false);
  SetGuns(3, 6);
  Target* half = MakeTarget({2.5f, 0});
  Target* edge = MakeTarget({0, -5});
  Target* beyond = MakeTarget({6, 0});
  MakeWave();
  player->OnDashCompleteEvent.Raise();
  EXPECT_NEAR(half->lastForce, 250, 1e-3);
  EXPECT_NEAR(half->lastDirection.x, 1, 1e-5);
  EXPECT_FLOAT_EQ(half->damage, 1.5f);
  EXPECT_NEAR(edge->lastForce, 0, 1e-3) << "no push at the edge";
  EXPECT_FLOAT_EQ(edge->damage, 1.5f) << "but full damage";
  EXPECT_EQ(beyond->hits, 0);
  // After a gun change the wave takes the new gun's damage.
  auto guns = player->GetAllWeapons();
  if (guns.size() > 1) {
    guns[1]->currentDamage = 10;
    player->weapon = guns[1];
    player->OnWeaponChangeEvent.Raise();
    player->OnDashCompleteEvent.Raise();
    EXPECT_FLOAT_EQ(half->damage, 1.5f + 5);
  }
}

TEST_F(PowersTest, ElevenShotsGiveTenStepsAndRecoveryRestoresDamageExactly) {
  MakeRun(false);
  SetGuns(3, 6);
  HeatUpPower* heat = MakeHeat();
  for (int i = 0; i < 11; ++i) Gun()->OnFireEvent.Raise();
  EXPECT_EQ(heat->currentComboBullet, 10);
  for (Weapon* w : player->GetAllWeapons()) EXPECT_FLOAT_EQ(w->currentDamage, 4.5f) << "+50 % on every gun";
  Gun()->OnNotFireEvent.Raise();
  EXPECT_EQ(heat->currentComboBullet, 0);
  for (Weapon* w : player->GetAllWeapons()) EXPECT_EQ(w->currentDamage, 3.0f);
  Gun()->OnNotFireEvent.Raise();  // a second recovery frame changes nothing
  EXPECT_EQ(Gun()->currentDamage, 3.0f);
}

TEST_F(PowersTest, HeatUpNeverDriftsOverManyFireAndRecoverCycles) {
  MakeRun(false);
  // 5 % of 0.33 is 0.0165: every step rounds, so taking the bonus back in
  // one subtraction would leave the damage off its starting value.
  SetGuns(0.33f, 6);
  HeatUpPower* heat = MakeHeat();
  const float start = Gun()->currentDamage;
  for (int cycle = 0; cycle < 20; ++cycle) {
    for (int i = 0; i < 1 + cycle % 11; ++i) Gun()->OnFireEvent.Raise();
    Gun()->OnNotFireEvent.Raise();
    ASSERT_EQ(Gun()->currentDamage, start) << "cycle " << cycle;
  }
  // What else changes the damage during a run of shots stays.
  for (int i = 0; i < 4; ++i) Gun()->OnFireEvent.Raise();
  Gun()->ChangeDamage(100);  // +0.33, e.g. another upgrade chosen meanwhile
  Gun()->OnFireEvent.Raise();
  Gun()->OnNotFireEvent.Raise();
  EXPECT_NEAR(Gun()->currentDamage, start + 0.33f, 1e-6);
  EXPECT_EQ(heat->currentComboBullet, 0);
}

}  // namespace
}  // namespace rf::testing_run
