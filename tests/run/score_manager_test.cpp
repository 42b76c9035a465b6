// The endless mode's score with a real HUD presenter and a real preference
// file: the heat thresholds, the heat kept between 0 and its cap, kills
// worth several levels (one combo pulse each), the combo in force before a
// kill's own heat, the throw-back of a hit, and the record at the run's end:
// kept only when beaten, sent only for a registered player.
#include "run/score_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "support/test_folder.h"
#include "ui/presentor.h"

namespace rf {
namespace {

// What the score would have sent to the record server.
struct SentRecords : IRecordSubmitter {
  bool connected = true;
  std::vector<std::string> sent;  // "name|phone|score"
  bool IsConnected() override { return connected; }
  void SetNewRecord(const std::string& name, const std::string& phone, const std::string& score) override {
    sent.push_back(name + "|" + phone + "|" + score);
  }
};

class ScoreManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::TestFolder("score-");
    store_ = PrefStore::Open((dir_ / "prefs.sqlite").string());
    PlayerPrefs::SetStore(store_.get());
    SetRecordSubmitter(&records);
    GameObject* run = engine.activeScene().CreateObject("GameManager");
    hud = run->AddComponent<Presentor>();
    score = run->AddComponent<ScoreManager>();
    score->Initilize();
  }
  void TearDown() override {
    SetRecordSubmitter(nullptr);
    PlayerPrefs::SetStore(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  Engine engine;
  Presentor* hud = nullptr;
  ScoreManager* score = nullptr;
  SentRecords records;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PrefStore> store_;
};

TEST_F(ScoreManagerTest, LevelThresholdsGrowByAQuarterOfTheFirstLevel) {
  std::vector<int> got;
  for (int level = 0; level <= 7; ++level) got.push_back(score->GetLevelHeat(level));
  EXPECT_EQ(got, (std::vector<int>{0, 50, 112, 187, 275, 375, 487, 612}));
  EXPECT_EQ(score->GetLevelHeat(-3), 0);
  EXPECT_EQ(score->maxHeat(), score->GetLevelHeat(30));
  EXPECT_EQ(score->nextScoreNeedToHeat(), 50);
}

TEST_F(ScoreManagerTest, HeatStaysWithinZeroAndItsCapAndTheSliderShowsFullAtTheTop) {
  score->OnPlayerGetDamage();
  EXPECT_EQ(score->heat(), 0);
  EXPECT_EQ(score->heatLevel(), 0);
  score->AddScore(score->maxHeat() * 3);
  EXPECT_EQ(score->heat(), score->maxHeat());
  EXPECT_EQ(score->heatLevel(), score->maxHeatLevel);
  EXPECT_EQ(hud->heatSlider().value, hud->heatSlider().max);
  EXPECT_EQ(hud->heatlvlText(), "30");
}

TEST_F(ScoreManagerTest, AKillWorthSeveralLevelsRaisesEachWithItsOwnPulse) {
  int before = hud->comboPulses();
  score->AddScore(200);  // 187 <= 200 < 275: level 3
  EXPECT_EQ(score->heatLevel(), 3);
  EXPECT_EQ(hud->comboPulses() - before, 3);
  EXPECT_EQ(score->perviuseScoreNeedToHeat(), 187);
  EXPECT_EQ(score->nextScoreNeedToHeat(), 275);
  EXPECT_FLOAT_EQ(score->comboMultyplier(), 1.3f);
  EXPECT_EQ(hud->ComboText(), "1.3");
}

TEST_F(ScoreManagerTest, PointsUseTheComboInForceBeforeTheKillsOwnHeat) {
  score->AddScore(60);  // reaches level 1, but scores at combo 1
  EXPECT_EQ(score->GetScore(), 60);
  EXPECT_EQ(score->heatLevel(), 1);
  score->AddScore(10);  // now at combo 1.1
  EXPECT_EQ(score->GetScore(), 71);
  EXPECT_EQ(hud->scoreText(), "71");
}

TEST_F(ScoreManagerTest, AHitAtLevel25DropsTwentyLevelsAndKeepsTheProgressInside) {
  score->AddScore(score->GetLevelHeat(25));  // at the very start of level 25
  ASSERT_EQ(score->heatLevel(), 25);
  int pulses = hud->comboPulses();
  score->OnPlayerGetDamage();
  EXPECT_EQ(score->heat(), score->GetLevelHeat(5));
  EXPECT_EQ(score->heatLevel(), 5);
  EXPECT_EQ(hud->comboPulses() - pulses, 20);
  // Ten points into level 25, the same ten points into level 5.
  score->AddScore(score->GetLevelHeat(25) + 10 - score->heat());
  score->OnPlayerGetDamage();
  EXPECT_EQ(score->heat(), score->GetLevelHeat(5) + 10);
}

TEST_F(ScoreManagerTest, TheRecordIsKeptOnlyWhenBeaten) {
  // 100.4 reads as 100: a rewrite of an equal score would store a plain 100.
  PlayerPrefs::SetFloat(prefs::kScoreRecord, 100.4f);
  score->AddScore(100);
  score->SavePlayerRecord();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(prefs::kScoreRecord), 100.4f);
  score->AddScore(5);
  score->SavePlayerRecord();
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kScoreRecord), score->GetScore());
  EXPECT_GT(score->GetScore(), 100);
  score->Initilize();  // a new run scoring less leaves the record
  score->AddScore(3);
  score->SavePlayerRecord();
  EXPECT_GT(PlayerPrefs::GetInt(prefs::kScoreRecord), 100);
}

TEST_F(ScoreManagerTest, OnlyARegisteredPlayerWithTheServerReachableSendsTheStoredRecord) {
  PlayerPrefs::SetInt(prefs::kScoreRecord, 500);
  score->AddScore(20);
  score->SavePlayerRecord();
  EXPECT_TRUE(records.sent.empty());  // not registered
  PlayerPrefs::SetString(prefs::kPlayerName, "Sara");
  PlayerPrefs::SetString(prefs::kPlayerNumberPhone, "09123456789");
  records.connected = false;
  score->SavePlayerRecord();
  EXPECT_TRUE(records.sent.empty());
  records.connected = true;
  score->SavePlayerRecord();
  EXPECT_EQ(records.sent, std::vector<std::string>{"Sara|09123456789|500"});
}

}  // namespace
}  // namespace rf
