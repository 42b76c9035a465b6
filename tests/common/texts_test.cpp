// The game's texts by key: the English file, the stored language and its
// fall-back, and the content errors that name the file and the key.
#include "common/texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/content.h"
#include "platform/prefs.h"

namespace rf {
namespace {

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
    EXPECT_EQ(what.find("\"ui.next\""), std::string::npos) << what;
  }
}

// Every language file has a text for every English key, and only texts.
TEST_F(Texts, EveryLanguageHasEveryEnglishKey) {
  const Content::Value& english = Content::Load("en", "texts");
  for (const std::string& language : texts::Languages()) {
    const Content::Value& table = Content::Load(language, "texts");
    for (const auto& [key, text] : english.fields()) {
      const Content::Value* other = table.Find(key);
      EXPECT_TRUE(other && other->IsString()) << texts::FileOf(language) << ": " << key;
      EXPECT_TRUE(text.IsString()) << key;
    }
  }
}

}  // namespace
}  // namespace rf
