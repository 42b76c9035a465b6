// The run upgrades' levels: applied in order once each, the last maxing the
// upgrade out, a public upgrade repeating; the preference keys of acquired
// levels and the run level reset at run start. The level changes of every
// run upgrade: each level, applied on top of the levels before it and then
// taken back, leaves every stat of the player, its level manager and its
// guns as it was; the change tables name each tuning field once, and the
// tuned amount is the one applied. And every upgrade of the shipped
// catalogue loads and applies every level.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "run_fixture.h"
#include "upgrade_catalogue_fixture.h"
#include "upgrade_effects_fixture.h"

namespace rf::testing_run {
namespace {

// Every run upgrade of the game.
const char* const kUpgradeTypes[] = {
    "AbsorberUpgrade",        "AccuracyUpgrade", "CrystalUpgrade", "DamageUpgrade",   "DashUpgrade",
    "DroneSpecialistUpgrade", "FireRateUpgrade", "HealthUpgrade",  "MagazineUpgrade", "PublicDamageUpgrade",
    "RangeUpgrade",           "ReloadUpgrade",   "ShieldUpgrade",  "SpeedUpgrade",    "ViewUpgrade",
};

using Level = void (Upgrade::*)(bool);
constexpr Level kLevels[] = {&Upgrade::UpgradeLevel_1, &Upgrade::UpgradeLevel_2, &Upgrade::UpgradeLevel_3,
                             &Upgrade::UpgradeLevel_4, &Upgrade::UpgradeLevel_5};

// Applies level n (1 to 5), or takes it back when `on` is false.
void SetLevel(Upgrade& u, int n, bool on) {
  const Level level = kLevels[n - 1];
  (u.*level)(on);
}

using Stats = std::vector<std::pair<std::string, double>>;

class UpgradeLevelTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    MakeRun(false);
    // A magazine change rounds up whichever its sign, so it is only taken back
    // exactly when it is a whole number of rounds: with ten rounds every
    // level's change is.
    SetGuns(3, 10);
    // A magazine change fills the magazine; start with full ones.
    for (Weapon* w : player->GetAllWeapons()) w->currentBulletNumber = w->currentMagazineSize;
  }

  // A fresh upgrade of the named kind with its defaults and five levels, set
  // up for this run.
  std::unique_ptr<Upgrade> Make(const char* type) {
    auto u = Upgrades::Make(type);
    if (!u) return u;
    u->UpgradeID = type;
    u->upgradeLevels.resize(5);
    u->InIt();
    return u;
  }

  // Every stat a level may change, by name; with the powers a level may
  // switch on unless `withPowers` is false.
  Stats Snapshot(bool withPowers = true) const {
    const Player& p = *player;
    Stats s = {
        {"runSpeed", p.currentRunSpeed},
        {"walkSpeed", p.currentWalkSpeed},
        {"dashSpeed", p.currentDashSpeed},
        {"dashTime", p.currentDashTime},
        {"dashChargeDuration", p.currentDashChargeDuration},
        {"dashChargeSpeed", p.currentDashChargeSpeedMultyPlier},
        {"viewSize", p.currentViewSize},
        {"sizeScale", p.currentPlayerSizeScale},
        {"itemDrops", p.currentItemDropsMultyplier},
        {"crystalDrops", p.currentCrystalDropsRateMultyplier},
        {"extraCrystals", p.currentAditionalCrystalDrops},
        {"itemDurability", p.currentItemDurabilityMultyplier},
        {"maxHP", p.currentMaxHP},
        {"hp", p.hp},
        {"healing", p.currentHealingAmount},
        {"xpRange", levels->currentGetXpRange},
        {"xpMultiplier", levels->currentNumberOfXpGetMultyplier},
        {"cards", levels->NumberOfCart},
    };
    if (withPowers) {
      auto* wave = p.GetComponent<DashWave>();
      auto* heat = p.GetComponent<HeatUpPower>();
      s.emplace_back("dashWave", wave && wave->enabled());
      s.emplace_back("heatUp", heat && heat->enabled());
    }
    int n = 0;
    for (const Weapon* w : p.GetAllWeapons()) {
      std::string g = "gun" + std::to_string(n++) + ".";
      for (auto& [name, value] : Stats{
               {"fireRate", w->currentFireRate},
               {"perShot", w->currentNumberOfBulletPerShot},
               {"betweenShots", w->currentDegreeBetweenShot},
               {"missDegree", w->currentNormalMissDegree},
               {"maxMissDegree", w->currentMaxMissDegree},
               {"magazine", w->currentMagazineSize},
               {"bullets", w->currentBulletNumber},
               {"reloadTime", w->currentReloadTime},
               {"projectileSpeed", w->currentProjectileSpeed},
               {"range", w->currentEffectiveRange},
               {"damage", w->currentDamage},
               {"piercing", w->currentPiercing},
               {"recoil", w->currentRecoil},
               {"recoilNormalize", w->currentRecoilNormalizeSpeed},
               {"knockback", w->currentKnockbackPower},
               {"minOverLoad", w->currentMinOverLoadTime},
               {"maxOverLoad", w->currentMaxOverLoadTime},
               {"bulletSize", w->currentBulletSize},
               {"overLoadTime", w->currentOverLoadTime},
               {"doubleDamage", w->currentDubleDamageChance},
               {"overFireRate", w->fireRateOverPercent},
               {"overDamage", w->damageOverPercent},
               {"overBulletSize", w->bulletSizeOverPercent},
               {"incendiary", w->incendiaryBullet},
           })
        s.emplace_back(g + name, value);
    }
    return s;
  }

  // The stats that differ beyond float noise, "name: was -> now".
  static std::string Differences(const Stats& was, const Stats& now) {
    std::string out;
    for (size_t i = 0; i < was.size() && i < now.size(); ++i) {
      double a = was[i].second, b = now[i].second;
      if (std::abs(a - b) > 1e-5 * std::max(1.0, std::abs(a)))
        out += was[i].first + ": " + std::to_string(a) + " -> " + std::to_string(b) + "\n";
    }
    return out;
  }

  static bool HasChanges(const Upgrade& u, int level) {
    for (const LevelChange& c : u.changes())
      if (c.level == level) return true;
    return false;
  }
};

TEST_F(UpgradeLevelTest, EveryLevelTakenBackLeavesEveryStatAsItWas) {
  ASSERT_GE(player->GetAllWeapons().size(), 2u) << "the changes reach every carried gun";
  for (const char* type : kUpgradeTypes) {
    SCOPED_TRACE(type);
    auto u = Make(type);
    ASSERT_NE(u, nullptr);
    const Stats initial = Snapshot();
    // Level n is applied with the levels before it in force, as in a run.
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      const Stats before = Snapshot();
      SetLevel(*u, n, true);
      if (HasChanges(*u, n)) {
        EXPECT_NE(Differences(before, Snapshot()), "") << "the level changes its stats";
      }
      SetLevel(*u, n, false);
      EXPECT_EQ(Differences(before, Snapshot()), "");
      SetLevel(*u, n, true);
    }
    for (int n = 5; n >= 1; --n) SetLevel(*u, n, false);
    EXPECT_EQ(Differences(initial, Snapshot()), "") << "all five levels taken back";
  }
}

TEST_F(UpgradeLevelTest, TablesNameEachFieldOnceAndTheTunedAmountIsApplied) {
  for (const char* type : kUpgradeTypes) {
    SCOPED_TRACE(type);
    auto u = Make(type);
    ASSERT_NE(u, nullptr);
    std::set<std::string> keys;
    Content::Value zero = Content::Value::MakeObject();
    for (const LevelChange& c : u->changes()) {
      EXPECT_TRUE(keys.insert(c.key).second) << c.key << " twice";
      EXPECT_TRUE(c.level >= 1 && c.level <= 5) << c.key;
      EXPECT_EQ((c.gun != nullptr) + (c.gunCount != nullptr) + (c.player != nullptr) + (c.levels != nullptr), 1)
          << c.key;
      zero[c.key] = 0;
    }
    // With every amount read as 0 from content, no level's changes change a
    // stat (a power a level also switches on is its own).
    Tuner t = Tuner::Reader(zero, type);
    u->Tune(t);
    t.Finish();
    ASSERT_TRUE(t.ok()) << t.errors().front();
    const Stats before = Snapshot(false);
    for (int n = 1; n <= 5; ++n)
      if (HasChanges(*u, n)) SetLevel(*u, n, true);
    EXPECT_EQ(Differences(before, Snapshot(false)), "");
  }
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

namespace rf::testing_catalogue {
namespace {

TEST_F(UpgradeCatalogueTest, LevelKeysAreWrittenAndTheRunLevelResetsAtRunStart) {
  UpgradeManager& m = Use(Catalogue(1));
  Upgrade* u = m.upgrades[0].get();
  EXPECT_EQ(u->UPGRADE_LEVEL, "U0LEVEL");
  EXPECT_EQ(u->GetCurrentUpgradeLevel()->name, "L1");
  u->OnLevelUpgrade();
  EXPECT_EQ(PlayerPrefs::GetInt("U0LEVEL"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("U0LEVEL0AQUIRED"), 1);
  EXPECT_TRUE(u->UpgradeLevelCollected(0));
  EXPECT_FALSE(u->UpgradeLevelCollected(1));
  EXPECT_EQ(u->GetCurrentUpgradeLevel()->name, "L2");
  m.OnStart();  // the next run
  EXPECT_EQ(PlayerPrefs::GetInt("U0LEVEL"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("U0LEVEL0AQUIRED"), 1) << "the collection record stays";
  EXPECT_EQ(u->GetCurrentUpgradeLevel()->name, "L1");
}

TEST_F(UpgradeCatalogueTest, LevelsApplyInOrderOnceEachAndTheLastMaxesOut) {
  UpgradeManager& m = Use(Catalogue(1, 3));
  Upgrade* u = m.upgrades[0].get();
  auto& c = Counting(u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(u->UpgradeMax);
    EXPECT_EQ(m.GetAllPossibleUpgrades().size(), 1u) << "offered until its last level is chosen";
    u->OnLevelUpgrade();
    EXPECT_EQ(c.applied[i], 1);
  }
  EXPECT_TRUE(u->UpgradeMax);
  EXPECT_TRUE(m.GetAllPossibleUpgrades().empty());
  EXPECT_EQ(u->GetCurrentUpgradeLevel(), nullptr);
  EXPECT_EQ(u->GetCurrentUpgradeLevelNumber(), 3);
  u->OnLevelUpgrade();  // a stale card of a maximal upgrade
  EXPECT_EQ(c.applied[0] + c.applied[1] + c.applied[2] + c.applied[3], 3) << "nothing more is applied";
  EXPECT_EQ(PlayerPrefs::GetInt("U0LEVEL"), 3);
  // A stored level that is out of range reads as no level.
  PlayerPrefs::SetInt("U0LEVEL", -4);
  EXPECT_EQ(u->GetCurrentUpgradeLevel(), nullptr);
  u->OnLevelUpgrade();
  EXPECT_EQ(c.applied[0], 1);
}

TEST_F(UpgradeCatalogueTest, AnAlreadyAppliedLevelIsNotAppliedAgain) {
  UpgradeManager& m = Use(Catalogue(1, 3));
  Upgrade* u = m.upgrades[0].get();
  u->OnLevelUpgrade();
  PlayerPrefs::SetInt("U0LEVEL", 0);  // the stored level was set back
  u->OnLevelUpgrade();
  EXPECT_EQ(Counting(u).applied[0], 1);
  EXPECT_EQ(PlayerPrefs::GetInt("U0LEVEL"), 1);
}

TEST_F(UpgradeCatalogueTest, PublicUpgradesRepeatAndAreListedEveryTime) {
  UpgradeManager& m = Use(Catalogue(1, 2));
  Upgrade* pub = m.publicUpgrades[0].get();
  Upgrade* ord = m.upgrades[0].get();
  for (int i = 0; i < 3; ++i) {
    pub->OnLevelUpgrade();
    m.UpgradeAchived(pub);
  }
  ord->OnLevelUpgrade();
  m.UpgradeAchived(ord);
  ord->OnLevelUpgrade();
  m.UpgradeAchived(ord);
  EXPECT_EQ(Counting(pub).applied[0], 3);
  EXPECT_FALSE(pub->UpgradeMax);
  EXPECT_EQ(PlayerPrefs::GetInt("P0LEVEL"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("P0LEVEL0AQUIRED"), 0) << "public upgrades leave no collection record";
  EXPECT_EQ(pub->GetCurrentUpgradeLevel()->name, "L1");
  const auto& got = m.GetAquiredUpgrades();
  EXPECT_EQ(std::count(got.begin(), got.end(), pub), 3);
  EXPECT_EQ(std::count(got.begin(), got.end(), ord), 1);
  m.OnStart();
  EXPECT_TRUE(m.GetAquiredUpgrades().empty());
}

}  // namespace
}  // namespace rf::testing_catalogue
