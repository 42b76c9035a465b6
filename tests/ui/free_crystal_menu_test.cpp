// The free crystal gifts in the real menu scene on a real preference file:
// a gift is taken once, still shows as taken after a restart, and any
// non-zero stored mark counts as taken.
#include "ui/free_crystal_menu.h"

#include "common/pref_keys.h"
#include "menu_fixture.h"

namespace rf::testing_menu {
namespace {

class FreeCrystalMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    FirstLaunch();
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
  }
  void Open() {
    LoadMenu();
    MouseClick("Free Crystals Button");
    ASSERT_TRUE(WaitForTheSwitch());
    ASSERT_TRUE(TakesInput("Free Crystals Panel"));
  }
  int Bank() { return PlayerPrefs::GetInt(prefs::kCrystalNumber); }
  std::string Text(const std::string& name) { return Find(name)->GetComponent<gui::Label>()->text; }
};

TEST_F(FreeCrystalMenuTest, AGiftIsTakenOnceForEver) {
  PlayerPrefs::SetInt(prefs::kCrystalNumber, 5);
  Open();
  EXPECT_EQ(Text("WELCOME_GIFT Crystals"), "+100");
  EXPECT_TRUE(Shown("WELCOME_GIFT Crystals"));
  EXPECT_FALSE(Shown("WELCOME_GIFT Taken"));
  MouseClick("WELCOME_GIFT Button");
  EXPECT_EQ(Bank(), 105);
  EXPECT_EQ(PlayerPrefs::GetInt("WELCOME_GIFTIS_AQUIRED"), 1);
  EXPECT_TRUE(Shown("WELCOME_GIFT Taken"));
  EXPECT_FALSE(Shown("WELCOME_GIFT Crystals"));
  EXPECT_EQ(Find("Crystal Count")->GetComponent<gui::Label>()->text, "105") << "the start menu's counter";
  MouseClick("WELCOME_GIFT Button");
  EXPECT_EQ(Bank(), 105) << "a second press gives nothing";

  // Started again on the same file: still taken, still nothing more.
  OpenStore();
  Open();
  EXPECT_TRUE(Shown("WELCOME_GIFT Taken"));
  MouseClick("WELCOME_GIFT Button");
  EXPECT_EQ(Bank(), 105);
  EXPECT_FALSE(Shown("EMBER_GIFT Taken")) << "the other gifts are still open";
}

TEST_F(FreeCrystalMenuTest, AnyNonZeroMarkCountsAsTaken) {
  PlayerPrefs::SetInt("EMBER_GIFTIS_AQUIRED", 7);
  PlayerPrefs::SetInt("SPIRE_GIFTIS_AQUIRED", -1);
  Open();
  int bank = Bank();
  EXPECT_TRUE(Shown("EMBER_GIFT Taken"));
  EXPECT_TRUE(Shown("SPIRE_GIFT Taken"));
  MouseClick("EMBER_GIFT Button");
  MouseClick("SPIRE_GIFT Button");
  EXPECT_EQ(Bank(), bank);
}

}  // namespace
}  // namespace rf::testing_menu
