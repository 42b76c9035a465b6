// The level manager: the level curve, one level per orb, the experience
// factor, the level-up sequence and its panel, the card row with public cards
// filling it, the refresh, and the range that starts pickups flying to the
// player.
#include <algorithm>

#include "level_fixture.h"
#include "player/upgrade_ui_holder.h"
#include "run/game_manager.h"
#include "weapons/xp_item.h"

namespace rf::testing_run {
namespace {

TEST_F(LevelTest, TotalsFollowTheCurveAndEachOrbGivesAtMostOneLevel) {
  MakeRun(false);
  int raised = 0;
  levels->OnLevelUpEvent.Add([&] { ++raised; });
  EXPECT_FLOAT_EQ(levels->nextLevelXpNeed, 100);
  // Running totals, not the cost of each level: the steps are 100, 125, 150, 175 and 200, so each
  // level costs 25 more than the last.
  const float totals[] = {100, 225, 375, 550, 750};
  for (int n = 1; n <= 5; ++n) {
    // For n = 2 this adds 225 - 100 = 125. Landing exactly on a total already counts as reaching
    // it.
    levels->GetXP(totals[n - 1] - levels->currentXP);  // exactly up to the total
    EXPECT_EQ(levels->currentLevel, n);
    EXPECT_FLOAT_EQ(levels->currentLevelXpNeed, totals[n - 1]);
    // The table ends with the fifth total, so there is no entry to compare the need after level 5
    // with.
    if (n < 5) {
      EXPECT_FLOAT_EQ(levels->nextLevelXpNeed, totals[n]);
    }
  }
  EXPECT_EQ(raised, 5);
}

TEST_F(LevelTest, ABigOrbGivesOneLevelAndTheNextOrbTheNext) {
  MakeRun(false);
  // 300 is past both 100 and 225, yet one call raises one level only. The surplus stays in
  // currentXP instead of being cut back to the total.
  levels->GetXP(300);
  EXPECT_EQ(levels->currentLevel, 1);
  EXPECT_FLOAT_EQ(levels->currentXP, 300);
  // Any further orb makes the manager compare again: 300.01 is over 225, so level 2 follows at
  // once.
  levels->GetXP(0.01f);
  EXPECT_EQ(levels->currentLevel, 2);
  levels->GetXP(0.01f);
  EXPECT_EQ(levels->currentLevel, 2) << "300 is short of the 375 of level 3";
}

TEST_F(LevelTest, ExperienceFactorScalesOrbsAndRoundsToThreeDecimals) {
  MakeRun(false);
  // The argument is a percentage added to a factor of 1: 50 gives 1.5, and an orb of 5 then counts
  // as 7.5.
  levels->ChangeXpGetMultyplier(50);
  EXPECT_FLOAT_EQ(levels->currentNumberOfXpGetMultyplier, 1.5f);
  levels->GetXP(5);
  EXPECT_FLOAT_EQ(levels->currentXP, 7.5f);
  // Takes the factor back to 1, so the rounding below starts from a clean value. 1.0625 is exact
  // in binary, which makes it a true tie between 1.062 and 1.063.
  levels->ChangeXpGetMultyplier(-50);
  levels->ChangeXpGetMultyplier(6.25f);  // 1.0625: an exact half goes to the even neighbour
  EXPECT_FLOAT_EQ(levels->currentNumberOfXpGetMultyplier, 1.062f);
  // The range starts at 3 units, and 30 % more makes 3.9.
  levels->ChangeGetItemRange(30);
  EXPECT_FLOAT_EQ(levels->currentGetXpRange, 3.9f);
}

TEST_F(LevelTest, TheRunControllersFactorSurvivesTheLevelManagersStart) {
  // The run controller starts before the level manager and sets the factor.
  GameObject* p = Templates::Instantiate("Player", {0, 0});
  // The component is added by hand rather than through MakeRun, so that the factor can be changed
  // before the first frame. A start that reset the factor to 1 would lose the 20 %.
  levels = p->AddComponent<PlayerLevelManager>();
  levels->ChangeXpGetMultyplier(20.0f);
  Step();
  EXPECT_FLOAT_EQ(levels->currentNumberOfXpGetMultyplier, 1.2f);
}

TEST_F(LevelTest, LevelUpPausesWithThreeCardsAndAChoiceResumes) {
  MakeRun();
  levels->GetXP(100);
  EXPECT_FALSE(levels->IsPanelOpen()) << "the effect grows first";
  EXPECT_EQ(EffectsOnPlayer(), 1);
  int frames = 0;
  // The comma expression counts each check of the condition, so the count includes the one that
  // finds the panel open.
  ASSERT_TRUE(StepUntil([&] { return ++frames, levels->IsPanelOpen(); }, 120));
  // 0.7 s at 60 frames a second is 42 frames; 38 to 46 are accepted.
  EXPECT_NEAR(frames, 60 * 0.7, 4) << "0.2 s of growth, then 0.5 s";
  EXPECT_EQ(Time::timeScale(), 0);
  auto cards = levels->GetCards();
  ASSERT_EQ(cards.size(), 3u);
  // Kept apart from its card because the upgrade is still examined after the panel has closed.
  Upgrade* chosen = cards[1]->upgrade.get();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(cards[1]->level, 1);
  EXPECT_FALSE(cards[1]->titleText.empty());
  // Cards are numbered from 0, so 3 is one past the last. The refusal must leave the panel open
  // for the valid choice that follows.
  EXPECT_FALSE(levels->ChooseCard(3));
  EXPECT_TRUE(levels->ChooseCard(1));
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(chosen->GetCurrentUpgradeLevelNumber(), 1);
  EXPECT_FALSE(levels->ChooseCard(0)) << "a closed panel takes no choice";
  // Exactly one entry: neither of the refused choices may have acquired anything.
  EXPECT_EQ(UpgradeManager::Instance().GetAquiredUpgrades(), std::vector<Upgrade*>{chosen});
  // The effect shrinks away after the choice.
  EXPECT_TRUE(StepUntil([&] { return EffectsOnPlayer() == 0; }, 60));
}

// Level-ups close together: the second one's effect replaces the first's,
// and each level-up still gets its row of cards. The panel opens once; the
// choice of one row deals the next at once, the game still paused.
TEST_F(LevelTest, QuickLevelUpsEachGetTheirRowOfCards) {
  MakeRun();
  struct Case {
    const char* what;
    int levelUps;
    int gap;  // frames between them
  };
  // The gap lies between neighbours: three level-ups 9 frames apart span 18 frames, or 0.3 s. That
  // is well short of the 42 or so frames before a panel opens, so all of them are waiting by then.
  const Case cases[] = {
      {"two within 5 frames", 2, 5},
      {"two in the same frame", 2, 0},
      {"three within 0.3 s", 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one run and the level keeps growing, so each case measures from its own
    // start.
    int before = levels->currentLevel;
    for (int i = 0; i < c.levelUps; ++i) {
      if (i > 0) Step(c.gap);
      // The need is read again each time, since it moves to the next total after every level.
      levels->GetXP(levels->nextLevelXpNeed - levels->currentXP);  // exactly one level
    }
    ASSERT_EQ(levels->currentLevel - before, c.levelUps);
    Step();
    EXPECT_EQ(EffectsOnPlayer(), 1) << "the replaced level-up's effect is gone";
    int opened = 0, rows = 0;
    bool wasOpen = false;
    std::vector<UpgradeUIHolder*> lastRow;
    // Two seconds of frames leave room for the panel's delay, all the rows and the effect's
    // shrinking.
    for (int i = 0; i < 120; ++i) {
      bool open = levels->IsPanelOpen();
      // Counts only changes from closed to open. Because `open` is read again after the choice, a
      // row dealt at once keeps wasOpen true and is not counted as another opening.
      opened += open && !wasOpen;
      if (open) {
        EXPECT_EQ(Time::timeScale(), 0) << "paused while a row waits";
        auto row = levels->GetCards();
        EXPECT_EQ(row.size(), 3u);
        // Compares the card objects, not their texts. lastRow starts empty, so the first row
        // passes trivially.
        EXPECT_NE(row, lastRow) << "a fresh row for each level-up";
        lastRow = row;
        ++rows;
        EXPECT_TRUE(levels->ChooseCard(0));
        open = levels->IsPanelOpen();
      }
      wasOpen = open;
      Step();
    }
    EXPECT_EQ(rows, c.levelUps) << "every level-up is offered";
    EXPECT_EQ(opened, 1) << "one panel, row after row";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(EffectsOnPlayer(), 0);
  }
}

TEST_F(LevelTest, FewUpgradesLeftAreFilledWithOnePublicCard) {
  MakeRun(false);
  struct Case {
    int ordinary;
    int cards;
    size_t shown;
    size_t publics;
  };
  // In the last case four cards are wanted, but one ordinary and one public upgrade make only two:
  // the public card is not repeated to fill the row. With five ordinary upgrades it does not
  // appear at all.
  const Case cases[] = {{2, 3, 3, 1}, {0, 3, 1, 1}, {5, 3, 3, 0}, {1, 4, 2, 1}};
  for (const Case& c : cases) {
    UseCatalogue(c.ordinary);
    levels->NumberOfCart = c.cards;
    levels->UpgradeMenuSet();
    auto cards = levels->GetCards();
    EXPECT_EQ(cards.size(), c.shown) << c.ordinary << " ordinary upgrades left";
    size_t publics =
        std::count_if(cards.begin(), cards.end(), [](UpgradeUIHolder* h) { return h->upgrade->IsPublicUpgrade; });
    EXPECT_EQ(publics, c.publics);
    levels->OnSelectUpgrade();
  }
}

TEST_F(LevelTest, AChosenUpgradeLeavesTheRowOnceMaximal) {
  MakeRun(false);
  // The single ordinary upgrade, T0, has three levels, so it can be chosen three times.
  UseCatalogue(1);
  levels->NumberOfCart = 1;
  for (int level = 1; level <= 3; ++level) {
    levels->UpgradeMenuSet();
    auto cards = levels->GetCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(cards[0]->upgrade->IsPublicUpgrade);
    // A card carries the level the choice would give, so the first one shows 1 while nothing is
    // acquired yet.
    EXPECT_EQ(cards[0]->level, level);
    levels->ChooseCard(0);
  }
  levels->UpgradeMenuSet();
  ASSERT_EQ(levels->GetCards().size(), 1u);
  EXPECT_TRUE(levels->GetCards()[0]->upgrade->IsPublicUpgrade) << "only the public card is left";
  // The level is also stored in the preferences, under the upgrade's ID followed by LEVEL.
  EXPECT_EQ(PlayerPrefs::GetInt("T0LEVEL"), 3);
}

TEST_F(LevelTest, CardRowScaleFollowsTheCardCount) {
  MakeRun();
  // The argument is a change, not a count: 3 + 2 = 5, and the -1 below then leaves 4.
  levels->ChangeCartCount(2);  // 5 cards
  EXPECT_FLOAT_EQ(levels->upgradesCartParent->localScale().x, 0.85f);
  levels->ChangeCartCount(-1);  // 4 cards
  EXPECT_FLOAT_EQ(levels->upgradesCartParent->localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(levels->upgradesCartParent->localScale().y, 0.9f);
}

TEST_F(LevelTest, ARefreshCostsExactlyItsPriceOncePerPanel) {
  // The refresh is paid from this object's crystals, so the test puts one in the scene itself.
  GameObject* run = scene().CreateObject("GameManager");
  auto* gm = run->AddComponent<GameManager>();
  MakeRun();
  levels->SetRefreshLevel(1);
  gm->SetUnsafeCrystals(4);
  levels->UpgradeMenuSet();
  EXPECT_TRUE(levels->refreshBtnActive);
  EXPECT_TRUE(levels->priceTextActive);
  EXPECT_FALSE(levels->freeTextActive);
  EXPECT_EQ(levels->priceText, "5");
  auto before = levels->GetCards();
  levels->OnRefreshButtonClick();
  EXPECT_EQ(gm->UnsafeCrystals(), 4) << "one crystal short: nothing changes";
  EXPECT_EQ(levels->GetCards(), before);
  EXPECT_TRUE(levels->refreshBtnActive);
  gm->SetUnsafeCrystals(5);
  // Still the same panel: the refusal for lack of crystals must not have used up its one refresh.
  levels->OnRefreshButtonClick();
  EXPECT_EQ(gm->UnsafeCrystals(), 0) << "exactly the price";
  EXPECT_TRUE(levels->refreshed);
  EXPECT_FALSE(levels->refreshBtnActive);
  EXPECT_EQ(levels->GetCards().size(), 3u);
  EXPECT_NE(levels->GetCards()[0], before[0]) << "a fresh row";
  EXPECT_EQ(hud->crystalNumberText(), "0");
  // Nine crystals would cover the price again, so only the refresh already made can stop this one.
  gm->SetUnsafeCrystals(9);
  levels->OnRefreshButtonClick();
  EXPECT_EQ(gm->UnsafeCrystals(), 9) << "one refresh per panel";
  levels->ChooseCard(0);
  // The free refresh; and none at level 0.
  levels->SetRefreshLevel(2);
  // A new panel allows a refresh again. At level 2 it is free, so the 9 crystals must stay
  // untouched.
  levels->UpgradeMenuSet();
  EXPECT_TRUE(levels->freeTextActive);
  EXPECT_FALSE(levels->priceTextActive);
  levels->OnRefreshButtonClick();
  EXPECT_TRUE(levels->refreshed);
  EXPECT_EQ(gm->UnsafeCrystals(), 9);
  levels->ChooseCard(0);
  levels->SetRefreshLevel(0);
  levels->UpgradeMenuSet();
  EXPECT_FALSE(levels->refreshBtnActive);
}

TEST_F(LevelTest, AnExtraChoiceOpensASecondLaterWithoutALevel) {
  MakeRun();
  levels->SelectUpgradeCartOnStart();
  // 55 frames are about 0.92 s and the 10 after them reach 1.08 s, so the two checks enclose the
  // one second.
  Step(55);
  EXPECT_FALSE(levels->IsPanelOpen());
  Step(10);
  EXPECT_TRUE(levels->IsPanelOpen());
  EXPECT_EQ(levels->currentLevel, 0);
  EXPECT_EQ(EffectsOnPlayer(), 0);
}

TEST_F(LevelTest, PickupsInRangeStartFlyingToThePlayer) {
  MakeRun(false);
  // Against the starting range of 3 units, 2.5 lies inside and 4.5 outside; doubling the range to
  // 6 then takes in the second pickup as well.
  GameObject* near = Templates::Instantiate("Xp Item", {2.5f, 0});
  GameObject* far = Templates::Instantiate("Xp Item", {0, 4.5f});
  Step();
  EXPECT_TRUE(near->GetComponent<XpItem>()->IntoPlayer);
  EXPECT_FALSE(far->GetComponent<XpItem>()->IntoPlayer);
  levels->ChangeGetItemRange(100);  // 6 units
  Step();
  EXPECT_TRUE(far->GetComponent<XpItem>()->IntoPlayer);
}

}  // namespace
}  // namespace rf::testing_run
