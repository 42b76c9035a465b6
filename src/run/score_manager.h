#pragma once
// The endless mode's score. Every kill scores its points times the combo
// multiplier, and its raw points heat the meter. Heat is cut into levels of
// growing width; each level raises the combo by comboMultyplierPerHeatLevel.
// A hit taken throws the meter back by heatLvlDecreasePerDamage levels. At
// the end of every run the best score is kept in "SCORE_RECORD" and, for a
// registered player, sent to the record server.
//
// It sits on the run controller's object, which calls it through
// IScoreManager; the HUD shows score, heat and combo.
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "run/run_parts.h"

namespace rf {

class IHudView;
class Player;

// The record server as the score reaches it: the online layer implements it
// and the game installs it at start-up. Without one nothing is sent.
class IRecordSubmitter {
 public:
  virtual ~IRecordSubmitter() = default;
  virtual bool IsConnected() = 0;
  // Sends a score; the reply is not waited for.
  virtual void SetNewRecord(const std::string& name, const std::string& phoneNumber, const std::string& score) = 0;
};
void SetRecordSubmitter(IRecordSubmitter* submitter);

class ScoreManager : public Component, public IScoreManager {
  RF_COMPONENT(ScoreManager)
 public:
  int initialScoreToGetHeat = 50;
  int ScoreNeedToGetNextHeatPercent = 25;  // percent of the first level's width added per level
  float comboMultyplierPerHeatLevel = 0.1f;
  int heatLvlDecreasePerDamage = 20;
  int maxHeatLevel = 30;

  void Tune(Tuner& t) override;
  void OnDestroy() override;

  void Initilize() override;
  void AddScore(int score) override;
  void SavePlayerRecord() override;
  int GetScore() const override { return score; }
  void OnPlayerGetDamage();
  void OnHeatUp();
  void OnHeatDown();

  // The heat at which level `level` starts.
  int GetLevelHeat(int level) const;

  int heat() const { return heat_; }
  int heatLevel() const { return heatLevel_; }
  int maxHeat() const { return maxHeat_; }
  float comboMultyplier() const { return comboMultyplier_; }
  int perviuseScoreNeedToHeat() const { return perviuseScoreNeedToHeat_; }
  int nextScoreNeedToHeat() const { return nextScoreNeedToHeat_; }

 private:
  void ChangeHeat(int delta);
  void SetHeatCondition();
  void ShowHeat();

  int score = 0;
  int heat_ = 0, heatLevel_ = 0, maxHeat_ = 0;
  int perviuseScoreNeedToHeat_ = 0, nextScoreNeedToHeat_ = 0;
  float comboMultyplier_ = 1;
  Ref<IHudView> hud_;
  Ref<Player> player_;
};

}  // namespace rf
