// The HUD's values and texts as the game logic pushes them in.
#include "ui/presentor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace rf {
namespace {

// Runs the HUD alone in an engine, with preferences in memory and no game scene, so values are
// pushed in and read back directly. SetUp steps one frame because the HUD prepares itself in
// Start, and TearDown unhooks the store before the member that owns it is destroyed.
class PresentorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = PrefStore::InMemory();
    PlayerPrefs::SetStore(prefs.get());
    hud = engine.activeScene().CreateObject("HUD")->AddComponent<Presentor>();
    engine.Frame(1.0 / 60);  // Start
  }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
  std::unique_ptr<PrefStore> prefs;
  Engine engine{3};
  Presentor* hud = nullptr;
};

// The stage clock reads as a clock: minutes, " : ", two-digit seconds,
// the seconds taken down to the whole second.
TEST(PresentorText, StageTimeIsMinutesThenTwoDigitSeconds) {
  struct Case {
    float t;
    const char* text;
  };
  // 125.7 is cut to 125, which is 2 minutes and 5 seconds. Minutes run on past an hour, as 3601
  // shows, and anything negative or not a number reads as zero.
  const Case cases[] = {
      {125.7f, "2 : 05"}, {-3.0f, "0 : 00"},    {0.0f, "0 : 00"},  {59.99f, "0 : 59"}, {60.0f, "1 : 00"},
      {0.4f, "0 : 00"},   {3601.0f, "60 : 01"}, {-0.5f, "0 : 00"}, {NAN, "0 : 00"},
  };
  for (auto& c : cases) EXPECT_EQ(Presentor::FormatStageTime(c.t), c.text) << c.t;
}

TEST(PresentorText, ComboIsRoundedToTenthsHalfToEvenInShortForm) {
  struct Case {
    float combo;
    const char* text;
  };
  // 1.25 lies exactly between two tenths and goes to the even one, 1.2. 2.04 and 1.96 both round
  // to 2.0, and the short form drops the zero after the point.
  const Case cases[] = {
      {1.5f, "1.5"}, {1.0f, "1"},  {1.25f, "1.2"}, {1.35f, "1.4"},
      {2.04f, "2"},  {1.96f, "2"}, {0.0f, "0"},    {3.3f, "3.3"},
  };
  for (auto& c : cases) EXPECT_EQ(Presentor::FormatCombo(c.combo), c.text) << c.combo;
}

TEST_F(PresentorTest, HealthSegmentsFollowMaximumAndCurrentHealth) {
  hud->InitializeHP(3);
  EXPECT_EQ(hud->hpSliders(), (std::vector<float>{1, 1, 1}));
  hud->InitializeHP(3.5f);
  ASSERT_EQ(hud->hpSliders().size(), 4u) << "a fractional maximum gets one more segment";
  // Each segment holds one point and they fill from the left: 2.5 gives two full, one half and one
  // empty, although the maximum is 3.5.
  hud->SetHpCondition(2.5f);
  EXPECT_EQ(hud->hpSliders(), (std::vector<float>{1, 1, 0.5f, 0}));
  EXPECT_FALSE(hud->glowScreenActive());
  hud->SetHpCondition(1.0f);
  EXPECT_TRUE(hud->glowScreenActive()) << "exactly at the threshold the glow shows";
  // Just above the threshold the glow has to go out again, so it follows the current health and
  // does not stay on once shown.
  hud->SetHpCondition(1.01f);
  EXPECT_FALSE(hud->glowScreenActive());
}

TEST_F(PresentorTest, ReloadZoneAndAlert) {
  EXPECT_FALSE(hud->reloadSlider().active) << "hidden at start";
  hud->SetReloadSliderActive(true);
  // The slider runs from 0 to 2 and the zone from 0.5 to 1. The left edge is 0.5 / 2, a quarter of
  // the width; the right one is measured from the far end, so half the width remains there.
  hud->InitializeReloadSlider(0, 2, 0.5f, 1.0f);
  float w = hud->reloadSliderWidth;
  EXPECT_FLOAT_EQ(hud->overLoadZoneLeft(), 0.25f * w);
  EXPECT_FLOAT_EQ(hud->overLoadZoneRight(), w - 0.5f * w);
  // 0.7 lies inside the zone from 0.5 to 1, so the alert shows.
  hud->SetReloadSlider(0.7f, true);
  EXPECT_TRUE(hud->overLoadAlertActive());
  hud->SetOverLoadAreaCondition(false);
  EXPECT_FALSE(hud->overLoadFailed()) << "false changes nothing";
  hud->SetOverLoadAreaCondition(true);
  EXPECT_EQ(hud->overLoadZoneColor(), hud->overLoadZoneFailedColor);
  // 0.8 is inside the zone as well, so it is the failed press and not the position that keeps the
  // alert hidden.
  hud->SetReloadSlider(0.8f, true);
  EXPECT_FALSE(hud->overLoadAlertActive()) << "after a failed press the alert stays hidden";
  // Setting up the next reload clears the failure, which the colour shows first and the alert
  // after it.
  hud->InitializeReloadSlider(0, 2, 0.5f, 1.0f);
  EXPECT_EQ(hud->overLoadZoneColor(), hud->overLoadZoneNormalColor);
  hud->SetReloadSlider(0.8f, true);
  EXPECT_TRUE(hud->overLoadAlertActive()) << "until the next reload";
  hud->SetReloadSliderActive(false);
  EXPECT_FALSE(hud->overLoadAlertActive()) << "hiding the slider hides the alert";
  // Dividing by a length of 0 would give no usable position. The left inset becomes the full width
  // instead, which leaves the zone no room.
  hud->InitializeReloadSlider(0, 0, 0, 0);  // a reload of no length lays out no zone
  EXPECT_FLOAT_EQ(hud->overLoadZoneLeft(), w);
}

TEST_F(PresentorTest, NumbersAndSliders) {
  hud->MagazineSliderSet(4, 6);
  EXPECT_EQ(hud->magazineSizeText(), "4");
  EXPECT_FLOAT_EQ(hud->magazineSlider().max, 6);
  hud->InitializeLevelSlider(100, 225, 130, 1);
  EXPECT_EQ(hud->levelSliderText(), "1");
  EXPECT_FLOAT_EQ(hud->levelSlider().min, 100);
  hud->SetLevelSlider(140);
  EXPECT_FLOAT_EQ(hud->levelSlider().value, 140);
  hud->SetCrystalNumber(17);
  EXPECT_EQ(hud->crystalNumberText(), "17");
  // The bank's number is read from the preferences and not passed in, so the key has to be written
  // before the update is called.
  PlayerPrefs::SetInt("CRYSTAL_NUMBER", 250);
  hud->UpdateSafeCrystalNumberRestShop();
  EXPECT_EQ(hud->safeCrystalText(), "250");
  hud->SetLeftStageTime(125.7f);
  EXPECT_EQ(hud->leftStageTimeText(), "2 : 05");
  EXPECT_FALSE(hud->bossSlider().active);
  // The boss bar is visible from this call until the deactivation, and setting its value in
  // between does not change that.
  hud->BossSliderInitialize(300);
  EXPECT_TRUE(hud->bossSlider().active);
  hud->SetBossSlider(120);
  EXPECT_FLOAT_EQ(hud->bossSlider().value, 120);
  hud->BossSliderDeactivate();
  EXPECT_FALSE(hud->bossSlider().active);
  hud->SetupHeatSlider(0, 100, 40, 2, 1.5f);
  EXPECT_EQ(hud->heatlvlText(), "2");
  EXPECT_EQ(hud->ComboText(), "1.5");
  // Filling the bar moves it to the maximum of 100 given in the set-up above.
  hud->SetHeatSliderFull();
  EXPECT_FLOAT_EQ(hud->heatSlider().value, 100);
  hud->InitializeDashSlider(4);
  EXPECT_FLOAT_EQ(hud->dashSlider().value, 4);
}

// The clock is set every frame; what it shows follows the whole second,
// down and back up, however the time moves between the calls.
TEST_F(PresentorTest, StageClockFollowsEverySecondItIsSet) {
  struct Step {
    float t;
    const char* text;
  };
  // 125.7 and 125.1 share a second and keep the text, while 124.9 must change it. The steps after
  // a negative time and after NAN check that neither leaves the clock stuck, and the last one that
  // it can jump forward again.
  const Step steps[] = {{0.6f, "0 : 00"}, {125.7f, "2 : 05"}, {125.1f, "2 : 05"}, {124.9f, "2 : 04"}, {-1.0f, "0 : 00"},
                        {NAN, "0 : 00"},  {61.0f, "1 : 01"},  {0.2f, "0 : 00"},   {61.5f, "1 : 01"}};
  for (const Step& s : steps) {
    hud->SetLeftStageTime(s.t);
    EXPECT_EQ(hud->leftStageTimeText(), s.text) << s.t;
  }
}

TEST_F(PresentorTest, EndlessWidgetsAreHiddenUntilTheRunIsEndless) {
  EXPECT_FALSE(hud->infinityWarWidgetsActive());
  hud->SetInfinityWarWidgetsActive(true);
  EXPECT_TRUE(hud->infinityWarWidgetsActive());
}

}  // namespace
}  // namespace rf
