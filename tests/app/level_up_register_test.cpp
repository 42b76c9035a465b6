// The level-up side of the gameplay scene: the --summary reports the level
// and the chosen upgrades; and a whole run headless, the gameplay scene with
// the level-up side added, played by the autoplayer, which takes a card
// whenever the panel opens.
#include "app/level_up_register.h"

#include "../player/level_fixture.h"
#include "app/bot.h"
#include "app/gameplay_scene.h"
#include "ui/card_panel.h"

namespace rf::testing_run {
namespace {

TEST_F(LevelTest, SummaryReportsTheLevelAndTheChosenUpgrades) {
  MakeRun();
  UseCatalogue(1);
  levels->NumberOfCart = 1;
  OpenPanelByLevelUp(100);  // the level's own row
  levels->ChooseCard(0);
  levels->NumberOfCart = 2;
  levels->UpgradeMenuSet();
  ASSERT_EQ(levels->GetCards().size(), 2u);
  levels->ChooseCard(1);  // the public filler
  auto j = app::Summary(engine, 1);
  EXPECT_EQ(j["level"], 1);
  EXPECT_EQ(j["upgrades"], Content::Value::MakeList({"T0 1", "TP"}));
}

class LevelRunTest : public RunTest {
 protected:
  struct Outcome {
    int level = 0;
    size_t chosen = 0;
    int panels = 0;
    uint64_t hash = 0;
  };
  Outcome Play(uint64_t seed, int seconds) {
    Engine e(seed);
    app::RegisterGame(e);
    e.RegisterScene("LevelRun", [](Scene& s) {
      app::GamePlayOptions options;
      options.story = false;  // the run opens at once
      app::BuildGamePlayScene(s, options);
      AddLevelUpToGamePlay(s);
    });
    UpgradeManager::SetInstance(nullptr);
    PlayerPrefs::DeleteAll();
    e.LoadScene("LevelRun");
    app::Bot bot;
    Outcome out;
    for (int f = 0; f < seconds * 60; ++f) {
      e.input().BeginFrame();
      bot.Drive(e, e.input());
      e.Frame(1.0 / 60);
      auto* levels = e.activeScene().FindObjectOfType<PlayerLevelManager>();
      if (levels && levels->IsPanelOpen()) {
        ++out.panels;
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(levels->ChooseCard(out.panels % static_cast<int>(levels->GetCards().size())));
      }
    }
    auto* levels = e.activeScene().FindObjectOfType<PlayerLevelManager>();
    EXPECT_NE(levels, nullptr);
    EXPECT_NE(e.activeScene().FindObjectOfType<Presentor>(), nullptr);
    if (levels) out.level = levels->currentLevel;
    out.chosen = UpgradeManager::Instance().GetAquiredUpgrades().size();
    out.hash = e.StateHash();
    return out;
  }
};

TEST_F(LevelRunTest, TheBotLevelsUpTakesCardsAndTheRunRepeats) {
  Outcome a = Play(3, 45);
  RecordProperty("level", a.level);
  EXPECT_GE(a.level, 1) << "the bot collects enough experience for a level";
  EXPECT_EQ(a.panels, a.level) << "one panel per level-up";
  EXPECT_EQ(a.chosen, static_cast<size_t>(a.level));
  Outcome b = Play(3, 45);
  EXPECT_EQ(a.hash, b.hash) << "same seed, same run";
  EXPECT_EQ(a.level, b.level);
}

}  // namespace
}  // namespace rf::testing_run
