// What the run upgrades' levels do to the player and the guns, with the
// numbers the upgrades are designed around.
#include <cmath>

#include "platform/camera.h"
#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "player/shield_manager.h"
#include "player/upgrades/damage_upgrade.h"
#include "player/upgrades/dash_upgrade.h"
#include "player/upgrades/drone_specialist_upgrade.h"
#include "player/upgrades/fire_rate_upgrade.h"
#include "player/upgrades/health_upgrade.h"
#include "player/upgrades/public_damage_upgrade.h"
#include "player/upgrades/reload_upgrade.h"
#include "player/upgrades/shield_upgrade.h"
#include "player/upgrades/speed_upgrade.h"
#include "run_fixture.h"

namespace rf::testing_run {
namespace {

class UpgradeEffectsTest : public RunTest {
 protected:
  // A fresh upgrade of kind T with its defaults, set up for this run.
  template <class T>
  std::unique_ptr<T> Make() {
    auto u = std::make_unique<T>();
    u->UpgradeID = std::string(T::kTypeName);
    u->upgradeLevels.resize(5);
    u->InIt();
    return u;
  }
  Weapon* Gun() { return player->GetAllWeapons().at(0); }
};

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

TEST_F(UpgradeEffectsTest, HealthAndSpeedChangeMaximumHealth) {
  MakeRun(false);
  ASSERT_FLOAT_EQ(player->hp, 3);
  auto health = Make<HealthUpgrade>();
  health->UpgradeLevel_1(true);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 4);
  EXPECT_FLOAT_EQ(player->hp, 4);

  auto speed = Make<SpeedUpgrade>();
  player->hp = 2;  // 2 of 4
  speed->UpgradeLevel_3(true);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 3);
  EXPECT_FLOAT_EQ(player->hp, 2);
  player->ChangePlayerMaxHP(1);  // 3 of 4
  player->hp = 4;                // 4 of 4
  speed->UpgradeLevel_3(true);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 3);
  EXPECT_FLOAT_EQ(player->hp, 3);
  // The speeds of level 3: +20 % run, +30 % walk.
  EXPECT_FLOAT_EQ(player->currentRunSpeed, player->initialRunSpeed * 1.4f);
  EXPECT_FLOAT_EQ(player->currentWalkSpeed, player->initialWalkSpeed * 1.6f);
}

TEST_F(UpgradeEffectsTest, SpeedLevelFourHalvesTheMagazineRoundingUp) {
  MakeRun(false);
  auto speed = Make<SpeedUpgrade>();
  struct Case {
    int magazine;
    int left;
  };
  for (Case c : {Case{6, 3}, Case{5, 3}}) {
    SetGuns(3, c.magazine);
    Gun()->currentBulletNumber = 1;
    speed->UpgradeLevel_4(true);
    EXPECT_EQ(Gun()->currentMagazineSize, c.left) << c.magazine;
    EXPECT_EQ(Gun()->currentBulletNumber, c.left) << "refilled at once";
  }
}

TEST_F(UpgradeEffectsTest, ReloadLevelOneShortensTheReloadAndWidensTheWindow) {
  MakeRun(false);
  SetGuns(3, 6, 2, 0.5f, 1.0f);
  auto reload = Make<ReloadUpgrade>();
  reload->UpgradeLevel_1(true);
  EXPECT_FLOAT_EQ(Gun()->currentReloadTime, 1.5f);
  EXPECT_NEAR(Gun()->currentMinOverLoadTime, 0.35f, 1e-6);
  EXPECT_NEAR(Gun()->currentMaxOverLoadTime, 0.8f, 1e-6);
}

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

TEST_F(UpgradeEffectsTest, MiniDronesAppearOnTheRingAroundTheCamera) {
  MakeRun(false);
  GameObject* cam = scene().CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->SetPosition({4, -2});
  Templates::Register("Test Drone", [](GameObject&) {});
  Vec2 offsetGiven;
  DroneSpecialistUpgrade::DroneSetup() = [&](GameObject&, Vec2 offset) { offsetGiven = offset; };
  auto drones = Make<DroneSpecialistUpgrade>();
  drones->dronePrefab = "Test Drone";
  ASSERT_EQ(drones->spawnOffsets.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    Vec2 expected = Vec2::FromAngleDeg(36.0f * k) * 15;
    EXPECT_NEAR(drones->spawnOffsets[k].x, expected.x, 1e-4) << k;
    EXPECT_NEAR(drones->spawnOffsets[k].y, expected.y, 1e-4) << k;
  }
  drones->UpgradeLevel_2(true);
  EXPECT_EQ(offsetGiven, drones->secondDronePos);
  GameObject* made = scene().Find("Test Drone");
  ASSERT_NE(made, nullptr);
  EXPECT_NEAR(Distance(made->position(), {4, -2}), 15, 1e-3);
  DroneSpecialistUpgrade::DroneSetup() = nullptr;
  // Without a drone template nothing is made, and nothing breaks.
  drones->dronePrefab = "No Such Drone";
  EXPECT_EQ(drones->SpawnDrone({0, 1}), nullptr);
}

TEST_F(UpgradeEffectsTest, TheCataloguesUpgradesAllLoadAndApplyEveryLevel) {
  MakeRun(false);
  UpgradeManager& m = UpgradeManager::Instance();
  EXPECT_GE(m.upgrades.size(), 13u);
  ASSERT_FALSE(m.publicUpgrades.empty());
  for (auto& u : m.upgrades) {
    for (size_t i = 0; i < u->upgradeLevels.size(); ++i) u->OnLevelUpgrade();
    EXPECT_TRUE(u->UpgradeMax) << u->UpgradeID;
  }
  EXPECT_TRUE(m.GetAllPossibleUpgrades().empty());
}

}  // namespace
}  // namespace rf::testing_run
