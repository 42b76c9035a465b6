// The memoricall slot cells of the HUD's row: locked ones do nothing, a
// filled one shows its memoricall in the pause menu, an empty one nothing.
#include "loadout/memorical_ui_holder.h"

#include <gtest/gtest.h>

#include "loadout/memoricall_icon.h"
#include "loadout_fixture.h"
#include "platform/gui_widgets.h"
#include "ui/pause_menu.h"

namespace rf::testing_loadout {
namespace {

// Checks the row of slot cells from both ends: what the item manager has unlocked, and what a
// click on a cell does. A run starts with three of five cells unlocked and empty; taking a
// memoricall fills the first, and only a filled cell opens the pause menu.
TEST_F(LoadoutTest, TheSlotRowHasItsUnlockedAndLockedCells) {
  StartRun();
  PlayerItemManager& m = items();
  GameObject* row = scene().Find("Memoricall Slots", true);
  // Asserted, because the loop below indexes all five children.
  ASSERT_EQ(row->children().size(), 5u);
  ASSERT_EQ(m.unlockedMemoricallsUiHolders.size(), 3u);
  for (size_t i = 0; i < 5; ++i) {
    auto* cell = row->children()[i]->GetComponent<MemoricalUiHolder>();
    EXPECT_EQ(cell->IsUnlocked, i < 3) << i;
    EXPECT_EQ(cell->lockIconObject->activeSelf(), i >= 3) << i;
    EXPECT_FALSE(cell->memoricalIcon->gameObject().activeSelf()) << "empty at the start";
  }
  // The new capacity is followed by setting up the holders again and a step before counting: 3 + 1
  // = 4.
  m.ChangeMemoricallCapicity(1);
  m.InitializeMemoricallHolders();
  Step();
  EXPECT_EQ(m.unlockedMemoricallsUiHolders.size(), 4u);
}

TEST_F(LoadoutTest, AFilledCellShowsItsMemoricallInThePauseMenu) {
  StartRun();
  Memoricall* memo = Memo("a");
  // Two effects, to be matched by two children under Effects at the end.
  memo->memoricallEffects = {"Shots burn", "Dash is longer"};
  Take(memo);
  PlayerItemManager& m = items();
  MemoricalUiHolder& filled = *m.unlockedMemoricallsUiHolders[0];
  EXPECT_TRUE(filled.GetIsHolderFull());
  EXPECT_TRUE(filled.memoricalIcon->gameObject().activeSelf());
  // Only one memoricall was taken and it went into cell 0, so cell 1 is unlocked but empty.
  m.unlockedMemoricallsUiHolders[1]->OnClickBtn();  // empty: nothing
  PauseMenu& menu = *scene().FindObjectOfType<PauseMenu>(true);
  EXPECT_FALSE(menu.IsOpen());
  // Child 4 is the last of five, past the three unlocked ones, so it is reached through the row
  // and not the manager's list.
  scene().Find("Memoricall Slots", true)->children()[4]->GetComponent<MemoricalUiHolder>()->OnClickBtn();  // locked
  EXPECT_FALSE(menu.IsOpen());
  // Goes through the button, which also proves that the button is wired to the holder.
  filled.btn->Click();
  EXPECT_TRUE(menu.IsOpen()) << "the menu opens on the memoricall";
  GameObject* details = scene().Find("Pause Panel", true)->Find("Details/Content");
  EXPECT_TRUE(details->activeSelf());
  EXPECT_EQ(details->Find("Name")->GetComponent<gui::Label>()->text, memo->memoricallName);
  EXPECT_EQ(details->Find("Effects")->children().size(), 2u);
}

}  // namespace
}  // namespace rf::testing_loadout
