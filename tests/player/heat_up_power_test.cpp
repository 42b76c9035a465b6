// The heat-up power: each shot of a run of shots raises the damage of every
// gun by a step up to its maximum, and a recovery takes it back exactly,
// without drift over many runs of shots.
#include "powers_fixture.h"

namespace rf::testing_run {
namespace {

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
