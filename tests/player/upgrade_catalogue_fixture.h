#pragma once
// Catalogues of upgrades for the catalogue and upgrade-level tests, written
// with the JSON library's literals: ordinary upgrades and one public upgrade
// of a kind that counts how often each of its levels was applied, and an
// engine, an in-memory preference store and a content copy (for the levels'
// texts) to use them with.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "player/upgrade_manager.h"
#include "support/content_copy.h"

namespace rf::testing_catalogue {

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
inline Content::Value AsContent(const nlohmann::json& j) { return Content::Value::Parse(j.dump()); }

inline nlohmann::json Levels(int n) {
  auto levels = nlohmann::json::array();
  for (int i = 0; i < n; ++i)
    levels.push_back({{"name", "L" + std::to_string(i + 1)},
                      {"Description", "level " + std::to_string(i + 1)},
                      {"EffectsDescriptions", {{{"Effect", "+1"}}, {{"Effect", "-1"}, {"BadEffect", true}}}}});
  return levels;
}

inline nlohmann::json Catalogue(int ordinary, int levelsEach = 3) {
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
    UpgradeManager::SetInstance(UpgradeManager::FromJson(AsContent(content_.TakeTexts(j)), "test.json"));
    UpgradeManager& m = UpgradeManager::Instance();
    m.OnStart();
    return m;
  }
  static CountingUpgrade& Counting(Upgrade* u) { return static_cast<CountingUpgrade&>(*u); }
  testing::ContentCopy content_{testing_support::TestFolder("upgrades-content-")};
  std::unique_ptr<PrefStore> prefs;
  Engine engine{11};
};

}  // namespace rf::testing_catalogue
