// The level-up card panel with the real player and HUD: the number keys
// choose that card, and left, right and confirm choose the highlighted one;
// level-ups that come close together are offered row after row.
#include "ui/card_panel.h"

#include "../player/level_fixture.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "player/upgrade_ui_holder.h"

namespace rf::testing_run {
namespace {

TEST_F(LevelTest, TheKeysAndTheHighlightChooseCards) {
  MakeRun();
  OpenPanelByLevelUp(100);
  auto cards = levels->GetCards();
  Upgrade* third = cards[2]->upgrade.get();
  InputState& in = engine.input();
  in.SetKey(Key::Choice3, true);
  Step();
  in.SetKey(Key::Choice3, false);
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_EQ(third->GetCurrentUpgradeLevelNumber(), 1);

  // Highlight with left and right, then confirm.
  levels->GetXP(125);
  ASSERT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
  Step();
  auto* panel = scene().FindObjectOfType<UpgradeCardPanel>(true);
  ASSERT_NE(panel, nullptr);
  Upgrade* second = levels->GetCards()[1]->upgrade.get();
  int before = second->GetCurrentUpgradeLevelNumber();
  for (Key k : {Key::MoveRight, Key::MoveRight, Key::Confirm}) {
    in.SetKey(k, true);
    Step();
    in.SetKey(k, false);
    Step();
  }
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_EQ(second->GetCurrentUpgradeLevelNumber(), before + 1);
}

// Two level-ups in one frame: the panel says a row is still to come; the
// choice of the first row deals the second at once, without a highlight;
// a click and a key in the same frame choose only once.
TEST_F(LevelTest, QueuedLevelUpsAreOfferedRowAfterRow) {
  Screen::SetSize(1280, 720);
  MakeRun();
  levels->GetXP(100);
  levels->GetXP(125);
  ASSERT_EQ(levels->currentLevel, 2);
  ASSERT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
  Step(2);  // the cards wake and are laid out
  auto* panel = scene().FindObjectOfType<UpgradeCardPanel>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->subtitleLabel->text, "Choose an upgrade  -  1 more level-up to come");
  InputState& in = engine.input();
  auto press = [&](Key k) {
    in.SetKey(k, true);
    Step();
    in.SetKey(k, false);
    Step();
  };
  press(Key::MoveRight);
  EXPECT_EQ(panel->selected, 0);
  auto first = levels->GetCards();
  Upgrade* clicked = first[1]->upgrade.get();
  // The mouse goes down on the second card; it comes up (the click) in the frame the 3 key goes down.
  in.pointerScreen = first[1]->gameObject().GetComponent<gui::RectTransform>()->screenRect().center();
  in.pointerPresent = in.pointerPressed = in.pointerHeld = true;
  Step();
  in.pointerPressed = in.pointerHeld = false;
  in.pointerReleased = true;
  in.SetKey(Key::Choice3, true);
  Step();
  in.pointerReleased = false;
  in.SetKey(Key::Choice3, false);
  EXPECT_EQ(clicked->GetCurrentUpgradeLevelNumber(), 1) << "the click chose";
  // Had the 3 key of the click's frame chosen from the new row, both rows would be gone.
  ASSERT_TRUE(levels->IsPanelOpen()) << "the second level's row, untouched";
  EXPECT_EQ(Time::timeScale(), 0);
  auto second = levels->GetCards();
  ASSERT_EQ(second.size(), 3u);
  EXPECT_NE(second, first);
  Step();
  EXPECT_EQ(panel->selected, -1) << "the new row starts without a highlight";
  EXPECT_EQ(panel->subtitleLabel->text, "Choose an upgrade");
  Upgrade* third = second[2]->upgrade.get();
  int before = third->GetCurrentUpgradeLevelNumber();
  press(Key::Choice3);
  EXPECT_EQ(third->GetCurrentUpgradeLevelNumber(), before + 1);
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace rf::testing_run
