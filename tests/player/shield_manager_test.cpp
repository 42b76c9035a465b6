// The shield power: it absorbs one hit (also on an invulnerable player) and
// rises again after its charge time, its blast damages and freezes by the
// player's level, and its buff is in force exactly while it is up.
#include "powers_fixture.h"

namespace rf::testing_run {
namespace {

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

}  // namespace
}  // namespace rf::testing_run
