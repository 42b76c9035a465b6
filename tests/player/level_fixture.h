#pragma once
// The level-up tests' run (run_fixture.h) with helpers: open the panel by a
// level-up, count the level-up effects on the player, and use a small
// catalogue of ordinary damage upgrades and one public upgrade.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content.h"
#include "run_fixture.h"

namespace rf::testing_run {

class LevelTest : public RunTest {
 protected:
  // Runs frames until the level-up panel is open.
  void OpenPanelByLevelUp(float xp) {
    levels->GetXP(xp);
    ASSERT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
  }
  int EffectsOnPlayer() {
    int n = 0;
    for (GameObject* c : player->gameObject().children()) n += c->name() == "Level Up Effect" && !c->destroying();
    return n;
  }
  // A catalogue of `ordinary` three-level damage upgrades and one public upgrade.
  void UseCatalogue(int ordinary) {
    nlohmann::json j;
    j["upgrades"] = nlohmann::json::array();
    nlohmann::json levelsJson = nlohmann::json::array();
    for (int l = 0; l < 3; ++l) levelsJson.push_back({{"name", "L" + std::to_string(l + 1)}});
    for (int i = 0; i < ordinary; ++i)
      j["upgrades"].push_back(
          {{"type", "DamageUpgrade"}, {"UpgradeID", "T" + std::to_string(i)}, {"upgradeLevels", levelsJson}});
    j["publicUpgrades"] = {{{"type", "PublicDamageUpgrade"},
                            {"UpgradeID", "TP"},
                            {"IsPublicUpgrade", true},
                            {"upgradeLevels", {{{"name", "Public"}}}}}};
    UpgradeManager::SetInstance(
        UpgradeManager::FromJson(Content::Value::Parse(content_.TakeTexts(j).dump()), "test catalogue"));
    UpgradeManager::Instance().OnStart();
  }
};

}  // namespace rf::testing_run
