// The catalogues' texts come from the language file in use: a second
// language is one more file, and a language file that lacks a text one of
// the catalogues needs stops the game at start, naming the file and the key.
#include "common/catalogue_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game.h"
#include "common/memoricall.h"
#include "common/shop_manager.h"
#include "common/texts.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "player/upgrade_manager.h"
#include "run/chapter_manager.h"
#include "support/content_copy.h"
#include "support/run_command.h"

namespace rf {
namespace {

using testing::ContentCopy;
using testing_support::TestFolder;

// The shipped texts this file changes, with what the second language says instead.
struct Changed {
  const char* key;
  const char* text;
};
constexpr Changed kChanged[] = {
    {"chapter.EmberCoast.name", "Glutküste"},
    {"gun.Revolver.name", "Trommelrevolver"},
    {"talent.HEALTH_TALENT_1.description", "Ein Herz mehr, und es ist voll."},
    {"upgrade.DamageUp.1.effect.1", "Schaden +30%"},
    {"memoricall.BURNT_DOLL.story", "Eine Stoffpuppe, halb vom Feuer verzehrt."},
};

class CatalogueTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetStore(store_.get());
    app::RegisterGame(engine_);
  }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }

  ContentCopy content_{TestFolder("catalogue-texts-")};
  std::unique_ptr<PrefStore> store_ = PrefStore::InMemory("catalogue texts test");
  Engine engine_{3};
};

TEST_F(CatalogueTexts, ASecondLanguageFileGivesEveryCatalogueItsTexts) {
  nlohmann::json second = content_.Texts();
  second["language.name"] = "Deutsch";
  for (const Changed& c : kChanged) second[c.key] = c.text;
  content_.WriteTexts(second, "de");
  texts::SetLanguage("de");

  auto chapters = ChapterManager::FromJson(Content::Load("Chapter Manager"), Content::PathOf("Chapter Manager"));
  ShopManager shop;
  Content::LoadInto("Shop Manager", shop);
  TalentRecords talents;
  Content::LoadInto("Talents", talents);
  auto upgrades = UpgradeManager::FromJson(Content::Load("Upgrade Manager"), Content::PathOf("Upgrade Manager"));

  EXPECT_EQ(chapters->Chapters.at(0).PersianName, "Glutküste");
  EXPECT_EQ(chapters->Chapters.at(0).name, "EmberCoast") << "the identity stays as stored data knows it";
  EXPECT_EQ(shop.Weapons.at(0).PersianName, "Trommelrevolver");
  EXPECT_EQ(shop.Weapons.at(0).Discription, "Six heavy rounds that pierce one enemy.")
      << "unchanged texts read the same";
  EXPECT_EQ(talents.Talents.at(2).TalentLevels.at(0).TalentDescription, "Ein Herz mehr, und es ist voll.");
  Upgrade* damage = upgrades->Find("DamageUp");
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->upgradeLevels.at(0).EffectsDescriptions.at(0).Effect, "Schaden +30%");
  EXPECT_EQ(Memoricalls::Get("BURNT_DOLL")->memoricallBackStory, "Eine Stoffpuppe, halb vom Feuer verzehrt.");

  texts::SetLanguage("en");
  chapters = ChapterManager::FromJson(Content::Load("Chapter Manager"), Content::PathOf("Chapter Manager"));
  EXPECT_EQ(chapters->Chapters.at(0).PersianName, "Ember Coast");
  EXPECT_EQ(Memoricalls::Get("BURNT_DOLL")->memoricallName, "Burnt Doll");
}

// One text of each catalogue taken out of the English file: the game stops
// at start with the bad-content code, naming the language file and the key.
TEST(CatalogueTextsContent, ALanguageFileWithoutACatalogueTextStopsTheGame) {
  const char* keys[] = {"chapter.GlassSpire.name", "gun.Katana.description", "talent.SHOP_LEVEL_TALENT_3.name",
                        "upgrade.ReloadUp.4.effect.2", "memoricall.WATER_BOTTLE.effect.1"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    std::filesystem::path dir = TestFolder(std::string("missing-text-") + key + "-");
    ContentCopy content(dir);
    nlohmann::json english = content.Texts();
    ASSERT_TRUE(english.contains(key));
    english.erase(key);
    content.WriteTexts(english);
    std::filesystem::create_directories(dir / "data");
    auto r =
        testing_support::RunCommand(std::string(RINGFIRE_BINARY) + " --headless --frames 3 --chapter 1 --content " +
                                    content.root().string() + " --data-dir " + (dir / "data").string() + " 2>&1");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find(content.TextsFile().string() + ": no text for the key \"" + key + "\""), std::string::npos)
        << r.out;
  }
}

}  // namespace
}  // namespace rf
