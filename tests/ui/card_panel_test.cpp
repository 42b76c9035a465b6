// The level-up card panel with the real player and HUD: the number keys
// choose that card, and left, right and confirm choose the highlighted one.
#include "ui/card_panel.h"

#include "../player/level_fixture.h"
#include "platform/input.h"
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

}  // namespace
}  // namespace rf::testing_run
