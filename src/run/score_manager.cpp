/*
 * Keeps score, heat and combo for a run. Initilize resets them and subscribes to the player's
 * damage event; after that AddScore and OnPlayerGetDamage both feed ChangeHeat, which clamps the
 * heat and walks the level up or down. Each level step recomputes the thresholds and the combo and
 * updates the HUD, which may be absent.
 */
#include "run/score_manager.h"

#include <algorithm>
#include <string>

#include "common/hud_view.h"
#include "common/pref_keys.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player.h"

namespace rf {

namespace {
// Not owned: whoever installs it keeps it alive while it is set. Null means records stay local.
IRecordSubmitter* recordSubmitter = nullptr;
}

void SetRecordSubmitter(IRecordSubmitter* submitter) { recordSubmitter = submitter; }

void ScoreManager::Tune(Tuner& t) {
  t("initialScoreToGetHeat", initialScoreToGetHeat, Range{1, 1e7})("ScoreNeedToGetNextHeatPercent",
                                                                   ScoreNeedToGetNextHeatPercent, Range{0, 1e4})(
      "comboMultyplierPerHeatLevel", comboMultyplierPerHeatLevel, Range{0, 100})(
      "heatLvlDecreasePerDamage", heatLvlDecreasePerDamage, Range{0, 1000})("maxHeatLevel", maxHeatLevel,
                                                                            Range{0, 1000});
}

void ScoreManager::OnDestroy() {
  // The subscription captures `this`, so it must not outlive the component.
  if (Player* p = player_.get()) p->OnPlayerHpDecrease.RemoveAll(this);
}

// Level n adds initialScoreToGetHeat * (1 + percent / 100 * (n - 1)). With the defaults, 50 and
// 25, the levels start at 50, 112 (112.5 cut) and 187.
int ScoreManager::GetLevelHeat(int level) const {
  if (level <= 0) return 0;
  // Summed in single precision, as the thresholds have always been.
  float sum = 0;
  for (int i = 1; i <= level; ++i)
    sum += (static_cast<float>(ScoreNeedToGetNextHeatPercent) / 100.0f * static_cast<float>(i - 1) + 1.0f) *
           static_cast<float>(initialScoreToGetHeat);
  // Large tuning values can push the sum past what an int holds; the cap keeps the conversion
  // defined.
  return static_cast<int>(std::min(sum, 2.0e9f));
}

void ScoreManager::Initilize() {
  Scene& s = scene();
  hud_ = RefTo(s.FindObjectOfType<IHudView>());
  // A repeated call must not leave two subscriptions, or one hit would cool the meter twice.
  if (Player* old = player_.get()) old->OnPlayerHpDecrease.RemoveAll(this);
  player_ = s.FindObjectOfType<Player>();
  if (Player* p = player_.get()) p->OnPlayerHpDecrease.Add(this, [this] { OnPlayerGetDamage(); });
  score = 0;
  heat_ = 0;
  heatLevel_ = 0;
  // Heat is capped where the top level starts, so the top level has no width of its own.
  maxHeat_ = GetLevelHeat(maxHeatLevel);
  perviuseScoreNeedToHeat_ = 0;
  nextScoreNeedToHeat_ = GetLevelHeat(1);
  comboMultyplier_ = 1;
  if (IHudView* hud = hud_.get()) {
    hud->SetScore(0);
    hud->SetupHeatSlider(perviuseScoreNeedToHeat_, nextScoreNeedToHeat_, heat_, heatLevel_, comboMultyplier_);
  }
}

void ScoreManager::AddScore(int s) {
  // The combo in force before this kill's own heat counts.
  long long gained = static_cast<long long>(comboMultyplier_ * static_cast<float>(s));
  // Added in 64 bits and clamped, so a huge score sticks at the int limit instead of wrapping.
  // Fractions are dropped: 15 points at combo 1.1 score 16.
  score = static_cast<int>(std::clamp<long long>(score + gained, INT32_MIN, INT32_MAX));
  if (IHudView* hud = hud_.get()) hud->SetScore(score);
  ChangeHeat(s);
}

// One change can cross several levels; the loops take them singly, so the combo pulses for each.
void ScoreManager::ChangeHeat(int delta) {
  long long h = static_cast<long long>(heat_) + delta;
  heat_ = static_cast<int>(std::min<long long>(maxHeat_, std::max<long long>(0, h)));
  while (heat_ >= nextScoreNeedToHeat_ && heatLevel_ < maxHeatLevel) OnHeatUp();
  while (heat_ < perviuseScoreNeedToHeat_ && heatLevel_ > 0) OnHeatDown();
  ShowHeat();
}

void ScoreManager::ShowHeat() {
  IHudView* hud = hud_.get();
  if (!hud) return;
  if (heatLevel_ >= maxHeatLevel)
    hud->SetHeatSliderFull();
  else
    hud->SetValueHeatSlider(heat_);
}

void ScoreManager::OnHeatUp() {
  ++heatLevel_;
  SetHeatCondition();
}

void ScoreManager::OnHeatDown() {
  --heatLevel_;
  SetHeatCondition();
}

void ScoreManager::SetHeatCondition() {
  perviuseScoreNeedToHeat_ = GetLevelHeat(heatLevel_);
  nextScoreNeedToHeat_ = GetLevelHeat(heatLevel_ + 1);
  comboMultyplier_ = comboMultyplierPerHeatLevel * static_cast<float>(heatLevel_) + 1;
  if (IHudView* hud = hud_.get()) {
    hud->PulseCombo(comboMultyplier_);
    hud->SetupHeatSlider(perviuseScoreNeedToHeat_, nextScoreNeedToHeat_, heat_, heatLevel_, comboMultyplier_);
  }
}

void ScoreManager::OnPlayerGetDamage() {
  int level = heatLevel_;
  // Subtracts the distance between two level starts, so heat beyond the current level's start is
  // kept. At level 25 with heat 5100, the defaults take 5000 - 375 = 4625, leaving 475, in level
  // 5. A larger surplus can end a few levels higher, because low levels are narrower.
  ChangeHeat(GetLevelHeat(std::max(0, level - heatLvlDecreasePerDamage)) - GetLevelHeat(level));
}

void ScoreManager::SavePlayerRecord() {
  // Only a better score is written: an equal one leaves the stored record alone.
  if (PlayerPrefs::GetInt(prefs::kScoreRecord) < score) PlayerPrefs::SetInt(prefs::kScoreRecord, score);
  std::string phone = PlayerPrefs::GetString(prefs::kPlayerNumberPhone);
  if (phone.empty() || !recordSubmitter || !recordSubmitter->IsConnected()) return;
  // Sends the stored best, not this run's score: after a run of 700 against a record of 900, 900
  // goes out.
  recordSubmitter->SetNewRecord(PlayerPrefs::GetString(prefs::kPlayerName), phone,
                                std::to_string(PlayerPrefs::GetInt(prefs::kScoreRecord)));
}

}  // namespace rf
