// The run-upgrade catalogue: drawing the row without repeats or maximal
// upgrades, and content errors that name every problem.
#include "player/upgrade_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/content.h"
#include "upgrade_catalogue_fixture.h"

namespace rf::testing_catalogue {
namespace {

// A drawn row is checked for repeats, then the pool is shrunk below the row's size to check that
// the row gets shorter and is not padded.
TEST_F(UpgradeCatalogueTest, RandomRowHasNoRepeatsAndSkipsMaximalUpgrades) {
  UpgradeManager& m = Use(Catalogue(6));
  // The draw is random, so one good row proves little; fifty are tried. The set drops equal
  // pointers, so its size stays 3 just when no upgrade came twice.
  for (int round = 0; round < 50; ++round) {
    auto offer = m.GetRandomUpgrades(3);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set<Upgrade*>(offer.begin(), offer.end()).size(), 3u);
  }
  // Max out all but two: the row then holds exactly those two.
  for (int i = 0; i < 4; ++i)
    for (int l = 0; l < 3; ++l) m.upgrades[i]->OnLevelUpgrade();
  // Four upgrades took all three of their levels, so asking for 3 can give just U4 and U5. The set
  // makes the check independent of their order.
  auto offer = m.GetRandomUpgrades(3);
  ASSERT_EQ(offer.size(), 2u);
  std::set<Upgrade*> left(offer.begin(), offer.end());
  EXPECT_TRUE(left.count(m.upgrades[4].get()) && left.count(m.upgrades[5].get()));
  EXPECT_EQ(m.GetPublicUpgrade(), m.publicUpgrades[0].get());
}

// Each edit plants one problem and all of them must show up in a single message, so loading has to
// collect errors and not stop at the first.
TEST_F(UpgradeCatalogueTest, BadContentNamesEveryProblem) {
  nlohmann::json j = Catalogue(2);
  j["upgrades"][0]["type"] = "NoSuchUpgrade";
  j["upgrades"][1]["step"] = "many";
  j["upgrades"][1]["colour"] = 3;
  // U1 is also the ID of upgrades[1], so IDs must be unique across both lists.
  j["publicUpgrades"][0]["UpgradeID"] = "U1";
  j["publicUpgrades"][0]["IsPublicUpgrade"] = false;
  j["extra"] = 1;
  try {
    UpgradeManager::FromJson(AsContent(content_.TakeTexts(j)), "content/upgrade_manager.json");
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    std::string msg = e.what();
    for (const char* says : {"upgrades[0].type: unknown upgrade type \"NoSuchUpgrade\"",
                             "upgrades[1] (CountingUpgrade): step: expected a whole number",
                             "upgrades[1] (CountingUpgrade): colour: unknown field", "\"U1\" is used twice",
                             "is not marked IsPublicUpgrade", "extra: unknown field", "content/upgrade_manager.json"})
      EXPECT_NE(msg.find(says), std::string::npos) << says << "\n" << msg;
  }
  // Six levels are one more than the five UpgradeLevel methods.
  nlohmann::json tooMany = Catalogue(1, 6);
  EXPECT_THROW(UpgradeManager::FromJson(AsContent(content_.TakeTexts(tooMany)), "x"), ContentError);
  EXPECT_THROW(UpgradeManager::FromJson(Content::Value::MakeList(), "x"), ContentError);
}

}  // namespace
}  // namespace rf::testing_catalogue
