// The run-upgrade catalogue and the upgrade levels: drawing the row, the
// preference keys of acquired levels, maxing out, and content errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "player/upgrade_manager.h"

namespace rf {
namespace {

// An upgrade that counts how often each level was applied.
class CountingUpgrade : public Upgrade {
  RF_UPGRADE(CountingUpgrade)
 public:
  int applied[5] = {};
  int step = 1;
  void Tune(Tuner& t) override {
    Upgrade::Tune(t);
    t("step", step);
  }
  void UpgradeLevel_1(bool on) override { applied[0] += on ? step : -step; }
  void UpgradeLevel_2(bool on) override { applied[1] += on ? step : -step; }
  void UpgradeLevel_3(bool on) override { applied[2] += on ? step : -step; }
  void UpgradeLevel_4(bool on) override { applied[3] += on ? step : -step; }
  void UpgradeLevel_5(bool on) override { applied[4] += on ? step : -step; }
};

// Catalogues are written with the JSON library's literals and handed over as content.
Content::Value AsContent(const nlohmann::json& j) { return Content::Value::Parse(j.dump()); }

nlohmann::json Levels(int n) {
  auto levels = nlohmann::json::array();
  for (int i = 0; i < n; ++i)
    levels.push_back({{"name", "L" + std::to_string(i + 1)},
                      {"Description", "level " + std::to_string(i + 1)},
                      {"EffectsDescriptions", {{{"Effect", "+1"}}, {{"Effect", "-1"}, {"BadEffect", true}}}}});
  return levels;
}

nlohmann::json Catalogue(int ordinary, int levelsEach = 3) {
  nlohmann::json j;
  j["upgrades"] = nlohmann::json::array();
  for (int i = 0; i < ordinary; ++i)
    j["upgrades"].push_back(
        {{"type", "CountingUpgrade"}, {"UpgradeID", "U" + std::to_string(i)}, {"upgradeLevels", Levels(levelsEach)}});
  j["publicUpgrades"] = {
      {{"type", "CountingUpgrade"}, {"UpgradeID", "P0"}, {"IsPublicUpgrade", true}, {"upgradeLevels", Levels(1)}}};
  return j;
}

class UpgradeCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Upgrades::Register<CountingUpgrade>();
    prefs = PrefStore::InMemory();
    PlayerPrefs::SetStore(prefs.get());
  }
  void TearDown() override {
    UpgradeManager::SetInstance(nullptr);
    PlayerPrefs::SetStore(nullptr);
  }
  UpgradeManager& Use(const nlohmann::json& j) {
    UpgradeManager::SetInstance(UpgradeManager::FromJson(AsContent(j), "test.json"));
    UpgradeManager& m = UpgradeManager::Instance();
    m.OnStart();
    return m;
  }
  static CountingUpgrade& Counting(Upgrade* u) { return static_cast<CountingUpgrade&>(*u); }
  std::unique_ptr<PrefStore> prefs;
  Engine engine{11};
};

TEST_F(UpgradeCatalogueTest, RandomRowHasNoRepeatsAndSkipsMaximalUpgrades) {
  UpgradeManager& m = Use(Catalogue(6));
  for (int round = 0; round < 50; ++round) {
    auto offer = m.GetRandomUpgrades(3);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set<Upgrade*>(offer.begin(), offer.end()).size(), 3u);
  }
  // Max out all but two: the row then holds exactly those two.
  for (int i = 0; i < 4; ++i)
    for (int l = 0; l < 3; ++l) m.upgrades[i]->OnLevelUpgrade();
  auto offer = m.GetRandomUpgrades(3);
  ASSERT_EQ(offer.size(), 2u);
  std::set<Upgrade*> left(offer.begin(), offer.end());
  EXPECT_TRUE(left.count(m.upgrades[4].get()) && left.count(m.upgrades[5].get()));
  EXPECT_EQ(m.GetPublicUpgrade(), m.publicUpgrades[0].get());
}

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

TEST_F(UpgradeCatalogueTest, BadContentNamesEveryProblem) {
  nlohmann::json j = Catalogue(2);
  j["upgrades"][0]["type"] = "NoSuchUpgrade";
  j["upgrades"][1]["step"] = "many";
  j["upgrades"][1]["colour"] = 3;
  j["publicUpgrades"][0]["UpgradeID"] = "U1";
  j["publicUpgrades"][0]["IsPublicUpgrade"] = false;
  j["extra"] = 1;
  try {
    UpgradeManager::FromJson(AsContent(j), "content/upgrade_manager.json");
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    std::string msg = e.what();
    for (const char* says : {"upgrades[0].type: unknown upgrade type \"NoSuchUpgrade\"",
                             "upgrades[1] (CountingUpgrade): step: expected a whole number",
                             "upgrades[1] (CountingUpgrade): colour: unknown field", "\"U1\" is used twice",
                             "is not marked IsPublicUpgrade", "extra: unknown field", "content/upgrade_manager.json"})
      EXPECT_NE(msg.find(says), std::string::npos) << says << "\n" << msg;
  }
  nlohmann::json tooMany = Catalogue(1, 6);
  EXPECT_THROW(UpgradeManager::FromJson(AsContent(tooMany), "x"), ContentError);
  EXPECT_THROW(UpgradeManager::FromJson(Content::Value::MakeList(), "x"), ContentError);
}

}  // namespace
}  // namespace rf
