// The talent menu in the real menu scene on a real preference file: the
// sale order of the levels, a balance equal to the price, a short bank,
// the purchase stored with its price across a restart, and buying with the
// mouse and with the keys.
#include "ui/talent_menu.h"

#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "common/shop_manager.h"
#include "menu_fixture.h"
#include "platform/gui_focus.h"

namespace rf::testing_menu {
namespace {

class TalentMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A1, B1, A2 on sale in that order.
    Json j = Json::parse(Content::Load("Shop Manager").Dump());
    j["Talents"] = Json::parse(R"([{"Talent": "HealthTalent", "TalentLevel": 1, "Price": 100},
        {"Talent": "RichStartTalent", "TalentLevel": 1, "Price": 50},
        {"Talent": "HealthTalent", "TalentLevel": 2, "Price": 300}])");
    catalogue_ = ShopManager::Instance();
    Content::Read(Content::Value::Parse(j.dump()), "test catalogue", catalogue_);
    ShopManager::SetInstanceForTesting(&catalogue_);
    FirstLaunch();
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
  }
  void TearDown() override {
    MenuTest::TearDown();
    ShopManager::SetInstanceForTesting(nullptr);
  }
  void OpenTalents(int crystals) {
    PlayerPrefs::SetInt(prefs::kCrystalNumber, crystals);
    LoadMenu();
    MouseClick("Talents Button");
    ASSERT_TRUE(WaitForTheSwitch());
    ASSERT_TRUE(TakesInput("Talents Panel"));
  }
  TalentMenu& menu() { return *scene().FindObjectOfType<TalentMenu>(true); }
  // Each holder's face: "owned", "sale" or "locked".
  std::vector<std::string> Faces() {
    std::vector<std::string> out;
    for (const auto& h : menu().talentHolderList)
      out.push_back(h->unlockedObject->activeSelf() ? "owned" : h->readyToSaleObject->activeSelf() ? "sale" : "locked");
    return out;
  }
  int Bank() { return PlayerPrefs::GetInt(prefs::kCrystalNumber); }
  ShopManager catalogue_;
};

using List = std::vector<std::string>;

TEST_F(TalentMenuTest, LevelsAreSoldInTheCataloguesOrder) {
  OpenTalents(100);
  EXPECT_EQ(Faces(), (List{"sale", "locked", "locked"}));
  EXPECT_EQ(menu().selectedId(), "HEALTH_TALENT_1") << "the first level is selected";
  EXPECT_TRUE(Shown("Talent Buy Button"));
  MouseClick("Talent Buy Button");  // 100 of 100: a balance equal to the price is enough
  EXPECT_EQ(Bank(), 0);
  EXPECT_EQ(Faces(), (List{"owned", "sale", "locked"})) << "after A1, B1 is for sale and A2 locked";
  EXPECT_TRUE(Shown("Talent Aquired"));
  EXPECT_FALSE(Shown("Talent Buy Button"));
  ASSERT_TRUE(WaitForTheSwitch());
  for (int i = 0; i < 120 && !TakesInput("Talents Panel"); ++i) Step();
  EXPECT_TRUE(TakesInput("Talents Panel")) << "back after the unlock animation";

  // B1 costs 50 and the bank is empty: nothing happens.
  menu().talentHolderList[1]->OnClickBtn();
  MouseClick("Talent Buy Button");
  EXPECT_EQ(Faces(), (List{"owned", "sale", "locked"}));
  PlayerPrefs::SetInt(prefs::kCrystalNumber, 60);
  MouseClick("Talent Buy Button");
  EXPECT_EQ(Bank(), 10);
  EXPECT_EQ(Faces(), (List{"owned", "owned", "sale"})) << "after B1, A2 is for sale";
  menu().talentHolderList[2]->OnClickBtn();
  EXPECT_TRUE(Shown("Talent Buy Button"));
  EXPECT_EQ(menu().talentPrice->text, "300") << "the order's price, not the record's";
  menu().talentHolderList.back()->OnClickBtn();
  EXPECT_FALSE(menu().talentHolderList.back()->connectionObject->activeSelf()) << "the path ends at the last";
  EXPECT_TRUE(menu().talentHolderList.front()->connectionObject->activeSelf());

  // Started again on the same file: the levels and the bank are as they were left.
  OpenStore();
  OpenTalents(Bank());
  EXPECT_EQ(Bank(), 10);
  EXPECT_EQ(Faces(), (List{"owned", "owned", "sale"}));
}

TEST_F(TalentMenuTest, ALockedLevelShowsNoBuyButton) {
  OpenTalents(1000);
  menu().talentHolderList[2]->OnClickBtn();
  EXPECT_TRUE(Shown("Talent Lock"));
  EXPECT_FALSE(Shown("Talent Buy Button"));
  EXPECT_EQ(Bank(), 1000);
}

// The keys alone: Tab to the first holder, Enter selects it, Tab to the buy
// button, Enter buys; Back leaves for the start panel.
TEST_F(TalentMenuTest, TheKeysBuyAndLeave) {
  OpenTalents(100);
  gui::Widget* buy = Find("Talent Buy Button")->GetComponent<gui::Widget>();
  for (int i = 0; i < 12 && gui::KeyFocus(engine) != buy; ++i) Press(Key::FocusNext);
  ASSERT_EQ(gui::KeyFocus(engine), buy);
  Press(Key::Confirm);
  EXPECT_EQ(Bank(), 0);
  EXPECT_EQ(Faces(), (List{"owned", "sale", "locked"}));
  for (int i = 0; i < 120 && !TakesInput("Talents Panel"); ++i) Step();
  Press(Key::Back);
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(TakesInput("Start Panel"));
  EXPECT_FALSE(Shown("Talents Panel"));
}

}  // namespace
}  // namespace rf::testing_menu
