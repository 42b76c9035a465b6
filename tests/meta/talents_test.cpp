// The talents in the real gameplay scene on a real preference file: every
// level bought through the talent menu of the real menu scene, each effect
// checked at the next run's start; the levels' edge cases; each talent once
// per run, also in a run retried from the result menu.
#include "meta/talents.h"

#include <string>
#include <vector>

#include "../ui/run_menus_fixture.h"
#include "app/gameplay_scene.h"
#include "app/menu_scene.h"
#include "common/shop_manager.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "meta/rest_shop.h"
#include "loadout/weapon_holder_item.h"
#include "player/player_level_manager.h"
#include "run/run_parts.h"
#include "ui/talent_menu.h"

namespace rf::testing_menus {
namespace {

// Stands in for the rest shop: notes the shop level it is given.
class ShopLevelProbe : public Component, public IShopLevel {
  RF_COMPONENT(ShopLevelProbe)
 public:
  int level = 0;
  int calls = 0;
  void SetShopLevel(int l) override {
    level = l;
    ++calls;
  }
};

// What a run's start shows of the talents.
struct RunStart {
  float maxHp = 0, hp = 0;
  int cards = 0, refresh = 0, openSlots = 0, slotCells = 0, crystals = 0, shopLevel = 0, shopCalls = 0;
  size_t gunHolders = 0, memoricallHolders = 0;
};

class TalentsTest : public RunMenusTest {
 protected:
  void SetUp() override {
    RunMenusTest::SetUp();
    // The run's scene with a rest shop stand-in; the real menu to buy in.
    engine.RegisterScene("GamePlay", [](Scene& s) {
      app::BuildGamePlayScene(s);
      s.CreateObject("Rest Shop Level")->AddComponent<ShopLevelProbe>();
    });
    engine.RegisterScene("Menu", [](Scene& s) { app::BuildMenuScene(s); });
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  }

  RunStart Start() {
    StartRun();
    return Read();
  }
  RunStart Read() {
    RunStart r;
    r.maxHp = player().GetMaxHealth();
    r.hp = player().hp;
    auto* levels = scene().FindObjectOfType<PlayerLevelManager>(true);
    r.cards = levels->NumberOfCart;
    r.refresh = levels->GetRefreshLevel();
    auto* slots = scene().FindObjectOfType<PlayerItemManager>(true);
    r.openSlots = slots->currentNumberUnlockedMemorical;
    r.slotCells = static_cast<int>(slots->unlockedMemoricallsUiHolders.size());
    r.crystals = gm().UnsafeCrystals();
    auto* probe = scene().FindObjectOfType<ShopLevelProbe>(true);
    r.shopLevel = probe->level;
    // The run's own rest shop takes the same level.
    if (auto* shop = scene().FindObjectOfType<RestShop>(true)) {
      EXPECT_EQ(shop->shopLevel, probe->level);
    }
    r.shopCalls = probe->calls;
    r.gunHolders = scene().FindObjectsOfType<WeaponHolderItem>(true).size();
    r.memoricallHolders = scene().FindObjectsOfType<MemoricallItemHolder>(true).size();
    return r;
  }
  // Marks the levels of `talent` given (1-based) as bought.
  static void Own(const std::string& talent, std::vector<int> levels) {
    const ShopManager& shop = ShopManager::Instance();
    const Talent* t = shop.FindTalent(talent);
    ASSERT_NE(t, nullptr) << talent;
    for (int l : levels) shop.UnlockTalent(t->TalentLevels[static_cast<size_t>(l - 1)]);
  }
};

// Every level of the shipped talent order bought through the menu with
// exactly enough crystals, in the order the menu sells them; the next run
// starts with every effect, each talent applied once though listed per level.
TEST_F(TalentsTest, EveryLevelBoughtInTheMenuTakesEffectAtTheNextRunsStart) {
  RunStart plain = Start();
  EXPECT_EQ(plain.openSlots, 3);
  EXPECT_EQ(plain.crystals, 0);
  EXPECT_EQ(plain.shopCalls, 0) << "no talent, no shop level";

  const ShopManager& shop = ShopManager::Instance();
  int total = 0;
  for (const auto& order : shop.Talents) total += order.Price;
  PlayerPrefs::SetInt(prefs::kCrystalNumber, total);
  ASSERT_TRUE(engine.LoadScene("Menu"));
  Step(2);
  auto* menu = scene().FindObjectOfType<TalentMenu>(true);
  ASSERT_NE(menu, nullptr);
  Click("Talents Button");
  ASSERT_TRUE(StepUntil([&] { return TakesInput("Talents Panel"); }, 120));
  for (size_t i = 0; i < shop.Talents.size(); ++i) {
    ASSERT_EQ(menu->talentHolderList.size(), shop.Talents.size());
    TalentHolder& holder = *menu->talentHolderList[i];
    ASSERT_TRUE(holder.readyToSale) << "level " << i << " is next in the order";
    holder.OnClickBtn();
    menu->buyTalentButton->Click();
    ASSERT_TRUE(menu->talentHolderList[i]->isUnlocked) << "bought " << i;
    ASSERT_TRUE(StepUntil([&] { return TakesInput("Talents Panel"); }, 240)) << "back after the unlock animation";
  }
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCrystalNumber), 0) << "each price paid once";
  for (const auto& h : menu->talentHolderList) EXPECT_TRUE(h->isUnlocked) << h->talent.TalentID;

  RunStart all = Start();
  EXPECT_EQ(all.maxHp, plain.maxHp + 2) << "HealthTalent: +1 twice, not four times";
  EXPECT_EQ(all.hp, plain.hp + 2);
  EXPECT_EQ(all.cards, plain.cards + 2);
  EXPECT_EQ(all.refresh, 2) << "free refresh";
  EXPECT_EQ(all.openSlots, 5);
  EXPECT_EQ(all.slotCells, 5) << "the slot row made again with the slots opened";
  EXPECT_EQ(all.crystals, 20);
  EXPECT_EQ(all.shopLevel, 3);
  EXPECT_EQ(all.gunHolders, plain.gunHolders + 2);
  EXPECT_EQ(all.memoricallHolders, plain.memoricallHolders + 1);
  auto* levels = scene().FindObjectOfType<PlayerLevelManager>(true);
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 90)) << "a card choice a second into the run";
}

// The levels' edge cases, one bought set each, read at the run's start.
TEST_F(TalentsTest, LevelsEdgeCases) {
  struct Case {
    const char* talent;
    std::vector<int> levels;
    int RunStart::*field;
    int expected;
  };
  const Case cases[] = {
      {"RichStartTalent", {1}, &RunStart::crystals, 10},
      {"RichStartTalent", {1, 2}, &RunStart::crystals, 20},  // 20 in all, not 10 + 20
      {"ShopLevelTalent", {1, 2}, &RunStart::shopLevel, 2},
      {"ShopLevelTalent", {1}, &RunStart::shopLevel, 1},
      {"MemoricallCountTalent", {1, 2}, &RunStart::openSlots, 5},  // five of the default five
      {"MemoricallCountTalent", {1, 2}, &RunStart::slotCells, 5},
      {"RefreshUpgradeCartTalent", {1}, &RunStart::refresh, 1},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    Own(c.talent, c.levels);
    RunStart r = Start();
    EXPECT_EQ(r.*c.field, c.expected) << c.talent << " with " << c.levels.size() << " level(s)";
  }
}

// A run retried from the result menu, without the menu scene between, gets
// its talents again, once: the same start as the first run.
TEST_F(TalentsTest, ARetriedRunGetsItsTalentsOnceAgain) {
  Own("HealthTalent", {1});
  Own("RichStartTalent", {1});
  Own("ShopLevelTalent", {1});
  RunStart first = Start();
  ASSERT_EQ(first.crystals, 10);
  ASSERT_EQ(first.shopCalls, 1);
  ASSERT_TRUE(DieAndWaitForTheResult());
  loserMenu().OnClickRetry();
  GameManager* old = &gm();
  ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<GameManager>(true) != old; }, 600));
  Step(10);
  ASSERT_EQ(scene().name(), "GamePlay");
  RunStart again = Read();
  EXPECT_EQ(again.maxHp, first.maxHp);
  EXPECT_EQ(again.hp, first.hp);
  EXPECT_EQ(again.crystals, 10);
  EXPECT_EQ(again.shopLevel, 1);
  EXPECT_EQ(again.shopCalls, 1) << "once per run";
}

// A talent record of a kind the game does not know is refused by name.
TEST_F(TalentsTest, AnUnknownTalentKindIsRefusedByName) {
  ShopManager catalogue = ShopManager::Instance();
  catalogue.TalentRecords.push_back(Talent{});
  catalogue.TalentRecords.back().name = "FlyingTalent";
  ShopManager::SetInstanceForTesting(&catalogue);
  try {
    TalentKinds::Instance().Get("HealthTalent");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("\"FlyingTalent\": no talent kind"), std::string::npos) << e.what();
  }
  ShopManager::SetInstanceForTesting(nullptr);
  TalentKinds::Instance().Reset();
}

}  // namespace
}  // namespace rf::testing_menus
