// The game's texts by key: the English file, the stored language and its
// fall-back, the content errors that name the file and the key, formatted
// texts, and the screens of the game built in a second language.
#include "common/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "meta/rest_shop_item_holder.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/gui_widgets.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "ui/hud.h"
#include "ui/presentor.h"

namespace rf {
namespace {

// The store is in memory and made anew with each test's fixture, so a language set by one test is
// not seen by the next.
class Texts : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::SetStore(store_.get()); }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
  std::unique_ptr<PrefStore> store_ = PrefStore::InMemory("texts test");
};

TEST_F(Texts, EnglishIsFoundAndUsedByDefault) {
  std::vector<std::string> languages = texts::Languages();
  EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
  EXPECT_EQ(texts::Language(), "en");
  EXPECT_EQ(texts::Get("ui.next"), "Next");
  EXPECT_EQ(texts::NameOf("en"), "English");
}

TEST_F(Texts, AStoredLanguageWithoutAFileFallsBackToEnglish) {
  // The shipped content has no file for "xx", so the stored choice stays without effect and
  // lookups go on in English.
  texts::SetLanguage("xx");
  EXPECT_EQ(texts::Language(), "en");
  EXPECT_TRUE(texts::Has("ui.finish"));
}

TEST_F(Texts, AMissingKeyIsAContentErrorNamingTheFileAndTheKey) {
  try {
    texts::Get("no.such.key");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("texts/en.json"), std::string::npos) << what;
    EXPECT_NE(what.find("\"no.such.key\""), std::string::npos) << what;
  }
  // Has answers for an unknown key without throwing, so it can be used to ask before calling Get.
  EXPECT_FALSE(texts::Has("no.such.key"));
}

TEST_F(Texts, RequireNamesEveryMissingKeyAtOnce) {
  EXPECT_NO_THROW(texts::Require({"ui.next", "cutscene.caption"}));
  try {
    texts::Require({"ui.next", "missing.one", "missing.two"});
    FAIL() << "no error";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("\"missing.one\""), std::string::npos) << what;
    EXPECT_NE(what.find("\"missing.two\""), std::string::npos) << what;
    // Only the keys without a text may be listed; "ui.next" was asked for as well but has one.
    EXPECT_EQ(what.find("\"ui.next\""), std::string::npos) << what;
  }
}

// Every language file has a text for every English key, and only texts.
TEST_F(Texts, EveryLanguageHasEveryEnglishKey) {
  const Content::Value& english = Content::Load("en", "texts");
  for (const std::string& language : texts::Languages()) {
    const Content::Value& table = Content::Load(language, "texts");
    // The walk goes over the English keys, so a key that only another language has is not noticed.
    // The checks do not stop the loop, so one run reports each gap with its file and key.
    for (const auto& [key, text] : english.fields()) {
      const Content::Value* other = table.Find(key);
      EXPECT_TRUE(other && other->IsString()) << texts::FileOf(language) << ": " << key;
      EXPECT_TRUE(text.IsString()) << key;
    }
  }
}

TEST_F(Texts, FormatFillsNumberedPlacesAndKeepsTheRest) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* shows;
  };
  // Places are filled by number, not by position, so "{1} before {0}" with a, b gives "b before
  // a". A number without an argument, a brace pair without a number and an unclosed brace are kept
  // as written, and surplus arguments are ignored.
  const Case cases[] = {
      {"Level {0} / {1}", {"2", "5"}, "Level 2 / 5"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"x{0}", {"1.5"}, "x1.5"},
      {"no places", {"7"}, "no places"},
      {"{2} has no argument, {x} is no place, {} neither", {"a"}, "{2} has no argument, {x} is no place, {} neither"},
      {"an open { at the end {", {"a"}, "an open { at the end {"},
  };
  // One string serves all the cases and starts with old text in it, which shows that Format
  // replaces the content and does not append to it.
  std::string out = "left from before";
  for (const Case& c : cases) {
    texts::Format(out, c.pattern, c.args);
    EXPECT_EQ(out, c.shows) << c.pattern;
  }
  EXPECT_EQ(texts::Formatted("rest.item.shop_level", {"2"}), "Shop level 2");
}

// A copy of the shipped content in a folder of the test's own, with a
// second language, "xx": every English key, a few of them changed.
class TextsOnScreens : public ::testing::Test {
 protected:
  // The content root and the caches are shared by the whole process. The root is saved for
  // TearDown, and both caches are emptied because anything loaded earlier would still come from
  // the shipped folder and hide the copy's changes.
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = fs::path(RINGFIRE_TEST_TMP) /
           (std::string("texts-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(RINGFIRE_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
    saved_ = Content::Root();
    Content::SetRoot((dir_ / "content").string());
    Content::ClearCache();
    Templates::Clear();
    PlayerPrefs::SetStore(store_.get());
  }
  // The engine goes first, while the store and the content its objects were built with are still
  // in place. Emptying the caches afterwards keeps the altered texts out of later tests.
  void TearDown() override {
    engine_.reset();
    PlayerPrefs::SetStore(nullptr);
    Content::SetRoot(saved_);
    Content::ClearCache();
    Templates::Clear();
  }
  std::filesystem::path TextsFile(const std::string& language) const {
    return dir_ / "content" / "texts" / (language + ".json");
  }
  // Starts from the English table and overwrites the given keys, so the second language is
  // complete and unchanged keys show English. Call it before choosing "xx", since a language
  // without a file falls back to English.
  void WriteSecondLanguage(const nlohmann::json& changes) {
    nlohmann::json texts = nlohmann::json::parse(std::ifstream(TextsFile("en")));
    for (auto& [key, text] : changes.items()) texts[key] = text;
    std::ofstream(TextsFile("xx")) << texts.dump(1);
  }
  // A second call builds the new engine before the assignment destroys the old one. References to
  // the earlier engine or its scene are invalid from then on.
  Engine& StartEngine() {
    engine_ = std::make_unique<Engine>(5);
    app::RegisterGame(*engine_);
    return *engine_;
  }
  // An object that is not found fails the test but does not end it, and the placeholder text is
  // returned. The placeholder is static because the result is a reference, which must outlive the
  // call; otherwise it refers to the label's own text.
  static const std::string& LabelOf(GameObject& root, const std::string& path) {
    GameObject* o = root.Find(path);
    EXPECT_NE(o, nullptr) << path;
    static const std::string none = "(no label)";
    auto* l = o ? o->GetComponent<gui::Label>() : nullptr;
    return l ? l->text : none;
  }

  std::filesystem::path dir_;
  std::string saved_;
  std::unique_ptr<PrefStore> store_ = PrefStore::InMemory("texts on screens");
  std::unique_ptr<Engine> engine_;
};

TEST_F(TextsOnScreens, AChosenLanguageGivesTheMenuHudBannersAndFormattedTexts) {
  WriteSecondLanguage({{"menu.start_button_label", "JOUER"},
                       {"hud.level_caption", "NIV"},
                       {"hud.gun_level", "niv. {0}"},
                       {"banner.stage_banner.caption", "ETAPE"},
                       {"rest.item.shop_level", "Boutique {0}"}});
  texts::SetLanguage("xx");
  Engine& engine = StartEngine();
  Scene& scene = engine.activeScene();

  GameObject* menu = Templates::Instantiate("Start Menu", {0, 0}, 0, nullptr, &scene);
  EXPECT_EQ(LabelOf(*menu, "Start Panel/Main Buttons/Start Button/Start Button Label"), "JOUER");

  Presentor* hud = BuildHud(scene);
  EXPECT_EQ(LabelOf(hud->gameObject(), "Level Caption"), "NIV");
  hud->SetCurrentGunInfo("", 3);
  // No frame is stepped in this test, so the update that follows the new gun info is called by
  // hand before the text is read: "niv. {0}" with 3 gives "niv. 3".
  hud->LateUpdate();
  EXPECT_EQ(hud->widgets.currentGunLevelText->text, "niv. 3");

  GameObject* banners = Templates::Instantiate("Stage Banners", {0, 0}, 0, nullptr, &scene);
  EXPECT_EQ(LabelOf(*banners, "Stage Banner/Caption"), "ETAPE");

  GameObject* row = Templates::Instantiate("Rest Shop Item Holder", {0, 0}, 0, nullptr, &scene);
  auto* holder = row->GetComponent<RestShopItemHolder>();
  ASSERT_NE(holder, nullptr);
  // The last argument, 2, is the number that fills "Boutique {0}" on the locked face.
  holder->Setup("heal", "Salve", "Mends", 20, true, 2);
  EXPECT_EQ(LabelOf(*row, "Locked Face/Text"), "Boutique 2");

  // In English the same screens show what they always showed.
  texts::SetLanguage("en");
  // A new menu is built after the switch; the one built in the second language is not looked at
  // again.
  GameObject* english = Templates::Instantiate("Start Menu", {0, 0}, 0, nullptr, &scene);
  EXPECT_EQ(LabelOf(*english, "Start Panel/Main Buttons/Start Button/Start Button Label"), "PLAY");
}

// Every text key of every shipped template has an English text: the
// content check at start-up passes. A key the language file lacks is
// refused there with the template's file, the field and the key.
TEST_F(TextsOnScreens, ShippedTemplatesResolveAndAMissingKeyIsRefused) {
  StartEngine();
  EXPECT_NO_THROW(Templates::ValidateAll());

  nlohmann::ordered_json english = nlohmann::ordered_json::parse(std::ifstream(TextsFile("en")));
  english.erase("menu.quit_no_label");
  std::ofstream(TextsFile("en")) << english.dump(1);
  // Both caches still hold what the first check loaded. Without emptying them the erased key would
  // still be found and nothing would be refused.
  Content::ClearCache();
  Templates::Clear();
  StartEngine();
  try {
    Templates::ValidateAll();
    FAIL() << "no error";
  } catch (const ContentError& e) {
    std::string what = e.what();
    // The message is checked in three pieces because the text between them, such as the folder of
    // the copied content, depends on where the test runs.
    EXPECT_NE(what.find("templates/start_menu.json: "), std::string::npos) << what;
    EXPECT_NE(what.find("(Label): textKey: the key \"menu.quit_no_label\" has no text in "), std::string::npos) << what;
    EXPECT_NE(what.find("texts/en.json"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace rf
