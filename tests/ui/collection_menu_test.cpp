// The collection book in the real menu scene on a real preference file:
// the cells of each chapter (its memoricalls, then its end memoricall), the
// chapter titles, collected entries opening their page and uncollected ones
// opening nothing, and what earlier runs collected shown after a restart.
#include "ui/collection_menu.h"

#include <string>
#include <vector>

#include "common/memoricall.h"
#include "common/pref_keys.h"
#include "common/scroll.h"
#include "loadout/memoricall_icon.h"
#include "menu_fixture.h"
#include "player/upgrade.h"
#include "player/upgrade_manager.h"

namespace rf::testing_menu {
namespace {

// Checks the collection book against three made-up chapters that cover a full, a partial and an
// empty case. SetUp prepares the preferences and chapter data, then each test calls Open, which
// loads the menu and clicks through to the book. Anything a test wants shown as collected is
// therefore written before Open. The helpers look cells, rows and labels up in the live scene on
// each call, so their results belong to the menu loaded at that moment.
class CollectionMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    FirstLaunch();
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    // Chapter 1: four memoricalls and an end memoricall, two scrolls;
    // chapter 2: four and none; chapter 3: none at all.
    Json one = ShippedChapter("One", "One");
    one["Memoricalls"] = Json{"AID_KIT", "ERASER", "MUD_COIN", "SHOVEL"};
    one["EndChapterMemoricall"] = "EMBER_COAST_HEARTH_KEY";
    // Both scrolls sit in the first stage, and their order here is the row order the restart test
    // relies on: LOG_A is row 0, LOG_B row 1.
    one["stages"][0]["Scrolls"] = Json::parse(R"([{"Id": "LOG_A", "scrollName": "The first page", "story": "Ash."},
        {"Id": "LOG_B", "scrollName": "The second page", "story": "Smoke."}])");
    Json two = ShippedChapter("Two", "Two");
    two["Memoricalls"] = Json{"BROKEN_EGG", "OLD_BALL", "PAPER_BOAT", "WOODEN_GUN"};
    two["EndChapterMemoricall"] = "";
    Json three = ShippedChapter("Three", "Three");
    three["Memoricalls"] = Json::array();
    three["EndChapterMemoricall"] = "";
    SetChapters(Json{one, two, three});
  }
  // Returns void because the ASSERT macros leave the function with a plain return.
  void Open() {
    LoadMenu();
    MouseClick("Collection Button");
    ASSERT_TRUE(WaitForTheSwitch());
    ASSERT_TRUE(TakesInput("Collection Panel"));
  }
  CollectionMenu& menu() { return *scene().FindObjectOfType<CollectionMenu>(true); }
  // The memoricall cells of chapter n (from 1), collected or not.
  std::vector<MemoricallCollectionMenuUi*> Cells(int n) {
    std::vector<MemoricallCollectionMenuUi*> out;
    for (GameObject* c : Find("Chapter Memoricalls " + std::to_string(n))->children())
      if (!c->destroying()) out.push_back(c->GetComponent<MemoricallCollectionMenuUi>());
    return out;
  }
  std::vector<ScrollUiHolder*> Scrolls() { return scene().FindObjectsOfType<ScrollUiHolder>(true); }
  std::string Text(const std::string& name) { return Find(name)->GetComponent<gui::Label>()->text; }
};

TEST_F(CollectionMenuTest, EachChapterShowsItsMemoricallsThenItsEndMemoricall) {
  Open();
  EXPECT_EQ(Cells(1).size(), 5u) << "four and the end memoricall";
  EXPECT_EQ(Cells(2).size(), 4u) << "four, no end memoricall";
  EXPECT_EQ(Cells(3).size(), 0u);
  // A chapter without a single cell or scroll still gets its title in both sections.
  EXPECT_EQ(Text("Chapter Title 3"), "Chapter 3");
  EXPECT_EQ(Text("Logs Title 3"), "Chapter 3");
  EXPECT_EQ(Scrolls().size(), 2u);
  EXPECT_EQ(scene().FindObjectsOfType<UpgradeSeriesUi>(true).size(), UpgradeManager::Instance().upgrades.size());
}

TEST_F(CollectionMenuTest, UncollectedEntriesOpenNothing) {
  Open();
  MouseClick("Memoricalls Tab");
  for (MemoricallCollectionMenuUi* cell : Cells(1)) {
    EXPECT_FALSE(cell->unlocked);
    EXPECT_TRUE(cell->notCollectedObj->activeSelf());
    EXPECT_FALSE(cell->memoricallicon->gameObject().activeSelf());
    // The clicks only gather here; the checks at the end of the test cover all three kinds of
    // entry together.
    cell->btn->Click();
  }
  MouseClick("Logs Tab");
  for (ScrollUiHolder* row : Scrolls()) {
    EXPECT_FALSE(row->nameText->gameObject().activeSelf()) << "the name shows once collected";
    row->btn->Click();
  }
  MouseClick("Upgrades Tab");
  for (UpgradeLevelUi* level : scene().FindObjectsOfType<UpgradeLevelUi>(true)) level->btn->Click();
  // The restart test waits the same 30 steps before it expects a page to be open, so a page
  // wrongly opened by a click would have had time to appear.
  Step(30);
  EXPECT_FALSE(Shown("Memoricall Info"));
  EXPECT_FALSE(Shown("Scroll Info"));
  EXPECT_FALSE(Shown("Upgrade Info"));
}

// Entries collected in an earlier run (written to the file, the store
// closed and opened again as a new start of the game does) show and open.
TEST_F(CollectionMenuTest, WhatEarlierRunsCollectedShowsAfterARestart) {
  Memoricalls::Get("ERASER")->OnCollectMemoricall();
  // Only the Id is filled in. The story checked later, "Smoke.", comes from the chapter data,
  // which shows that the Id alone ties a collected scroll to its entry.
  Scroll{"LOG_B", "", ""}.OnCollectScroll();
  Upgrade* first = UpgradeManager::Instance().upgrades.front().get();
  // The key is put together from the upgrade's ID, the level index and the two key parts; "0" is
  // the first level, matching upgradeLevels[0] at the end.
  PlayerPrefs::SetInt(first->UpgradeID + prefs::kLevel + "0" + prefs::kAquired, 1);
  OpenStore();
  Open();
  std::vector<MemoricallCollectionMenuUi*> cells = Cells(1);
  ASSERT_EQ(cells.size(), 5u);
  // ERASER is second in chapter 1's list, so only index 1 may be unlocked. Index 4, the end
  // memoricall, must stay locked like the others.
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->unlocked, i == 1) << i;
  EXPECT_TRUE(cells[1]->memoricallicon->gameObject().activeSelf());
  EXPECT_EQ(cells[1]->memoricallicon->memoricallIcon, Memoricalls::Get("ERASER")->memoricallIcon);
  MouseClick("Memoricalls Tab");
  EXPECT_EQ(menu().openSection(), Find("Memoricalls Section"));
  cells[1]->btn->Click();
  Step(30);
  EXPECT_TRUE(Shown("Memoricall Info"));
  EXPECT_EQ(Text("Memoricall Info Name"), Memoricalls::Get("ERASER")->memoricallName);
  Press(Key::Back);
  EXPECT_FALSE(Shown("Memoricall Info")) << "Back closes the page first";
  EXPECT_TRUE(Shown("Collection Panel"));

  MouseClick("Logs Tab");
  EXPECT_EQ(menu().openSection(), Find("Logs Section"));
  std::vector<ScrollUiHolder*> rows = Scrolls();
  // The count is asserted before rows[0] and rows[1] are read, so a missing row ends the test
  // rather than reading past the end.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0]->isCollected);
  ASSERT_TRUE(rows[1]->isCollected);
  rows[1]->btn->Click();
  Step(30);
  EXPECT_TRUE(Shown("Scroll Info"));
  EXPECT_EQ(Text("Scroll Info Story"), "Smoke.");
  MouseClick("Scroll Info Close");
  EXPECT_FALSE(Shown("Scroll Info"));

  MouseClick("Upgrades Tab");
  std::vector<UpgradeLevelUi*> levels = scene().FindObjectsOfType<UpgradeLevelUi>(true);
  ASSERT_FALSE(levels.empty());
  // Only level index 0 was written as acquired, so the neighbouring entry must still read as
  // uncollected. The check expects the search to return the first upgrade's first level at the
  // front.
  EXPECT_TRUE(levels[0]->collected) << "the first upgrade's first level";
  EXPECT_FALSE(levels[1]->collected);
  levels[0]->btn->Click();
  Step(30);
  EXPECT_TRUE(Shown("Upgrade Info"));
  EXPECT_EQ(Text("Upgrade Info Name"), first->upgradeLevels[0].name);
}

}  // namespace
}  // namespace rf::testing_menu
