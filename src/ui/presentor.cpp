/*
 * Keeps the HUD's state as plain values: slider ranges, finished texts and flags that game code
 * pushes in. The setters change only members, which LateUpdate later copies to the widgets;
 * PulseCombo alone reaches through to a widget, the combo label. The dash, reload, level, boss and
 * heat sliders have one call that sets the range and a lighter one that moves the value, so the
 * range call has to come first. The reload calls also share the zone colour, the failed flag and
 * the alert.
 */
#include "ui/presentor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/clock_text.h"
#include "common/pref_keys.h"
#include "common/texts.h"
#include "platform/gui_widgets.h"
#include "platform/prefs.h"
#include "platform/tuning.h"
#include "ui/ui_effects.h"

namespace rf {

// Gives the zone a colour from the start; Awake copies it again so that a colour tuned in between
// takes effect.
Presentor::Presentor() { zoneColor_ = overLoadZoneNormalColor; }
Presentor::~Presentor() = default;

void Presentor::Tune(Tuner& t) {
  t("minHpActivateGlowScreen", minHpActivateGlowScreen, Range{0, 1000})(
      "overLoadZoneNormalColor", overLoadZoneNormalColor)("overLoadZoneFailedColor", overLoadZoneFailedColor)(
      "reloadSliderWidth", reloadSliderWidth, Range{0, 1e4});
}

// Set up before anything starts: the player, the guns and the run controller
// push their first values from their own Start.
void Presentor::Awake() {
  bankedPattern_ = texts::Get("hud.banked");
  gunLevelPattern_ = texts::Get("hud.gun_level");
  comboPattern_ = texts::Get("hud.combo");
  zoneColor_ = overLoadZoneNormalColor;
  // A Slider is active by default, so the reload and boss sliders, which show only at times, are
  // switched off here.
  SetReloadSliderActive(false);
  boss_.active = false;
  UpdateSafeCrystalNumberRestShop();
}

void Presentor::Start() {}

void Presentor::InitializeHP(float maxHp) {
  hpSliders_.clear();
  // The int counter is compared with a float, which rounds up: 2.5 passes for a = 0, 1 and 2 and
  // gives three segments. Zero or less gives none. Segments start full.
  for (int a = 0; a < maxHp; ++a) hpSliders_.push_back(1.0f);
}

void Presentor::SetHpCondition(float currentHP) {
  // Segments below the whole part are full, the one at it takes the fraction and the rest are
  // empty: 2.25 gives 1, 1, 0.25, 0. A negative value empties them all, and one above the maximum
  // fills them all.
  float c = std::floor(currentHP);
  for (size_t i = 0; i < hpSliders_.size(); ++i) {
    float fi = static_cast<float>(i);
    hpSliders_[i] = fi < c ? 1.0f : fi == c ? currentHP - c : 0.0f;
  }
  glowScreen_ = currentHP <= minHpActivateGlowScreen;
}

void Presentor::InitializeDashSlider(float max) {
  dash_.min = 0;
  dash_.max = max;
  dash_.value = max;
}

void Presentor::SetDashSlider(float value) { dash_.value = value; }

void Presentor::MagazineSliderSet(int currentBullet, int MagSize) {
  magazine_.min = 0;
  magazine_.max = static_cast<float>(MagSize);
  magazine_.value = static_cast<float>(currentBullet);
  magazineText_ = std::to_string(currentBullet);
}

void Presentor::InitializeReloadSlider(float minValue, float maxValue, float minOverloadSec, float maxOverloadSec) {
  reload_.value = minValue;
  reload_.min = minValue;
  reload_.max = maxValue;
  zoneColor_ = overLoadZoneNormalColor;
  // A reload of no length has no zone to show (and nothing to divide by).
  if (maxValue > 0) {
    // Both edges are insets from the slider's ends. With a width of 260, a reload of 2 and a zone
    // from 1 to 1.5, the left inset is 130 and the right one 260 - 195 = 65, leaving a zone 65
    // wide.
    zoneLeft_ = minOverloadSec / maxValue * reloadSliderWidth;
    zoneRight_ = reloadSliderWidth - maxOverloadSec / maxValue * reloadSliderWidth;
  } else {
    // A left inset of the full width leaves the zone no width.
    zoneLeft_ = reloadSliderWidth;
    zoneRight_ = 0;
  }
  // Clears the failure of the previous reload; without this the alert would stay off for good.
  overLoadFailed_ = false;
}

void Presentor::SetReloadSlider(float value, bool inOverLoadZone) {
  reload_.value = value;
  // After a failed attempt the alert stays off for the rest of this reload, even inside the zone.
  alert_ = inOverLoadZone && !overLoadFailed_;
}

void Presentor::SetOverLoadAreaCondition(bool overLoadFailed) {
  // False does not undo a failure: only InitializeReloadSlider resets the flag and the colour.
  if (!overLoadFailed) return;
  zoneColor_ = overLoadZoneFailedColor;
  overLoadFailed_ = true;
}

void Presentor::SetReloadSliderActive(bool active) {
  reload_.active = active;
  // The alert is a widget of its own, so it would stay lit after the slider is hidden if it were
  // not dropped here.
  if (!active) alert_ = false;
}

void Presentor::InitializeLevelSlider(float min, float max, float value, int level) {
  level_.min = min;
  level_.max = max;
  level_.value = value;
  levelText_ = std::to_string(level);
}

void Presentor::SetLevelSlider(float value) { level_.value = value; }

// The time left as every clock of the game shows it: minutes, then
// two-digit seconds, counted in whole seconds (a negative time shows 0 : 00).
std::string Presentor::FormatStageTime(float leftTime) { return MinutesSecondsText(StageSeconds(leftTime)); }

long long Presentor::StageSeconds(float leftTime) {
  // The cap keeps a huge or infinite time within what the integer cast can hold.
  float t = leftTime > 0 ? std::min(leftTime, 1e9f) : 0.0f;  // a NaN shows 0 as well
  return static_cast<long long>(std::floor(t));
}

std::string Presentor::FormatCombo(float combo) {
  // Rounds to one decimal: 1.25 becomes 12.5, then 12, and shows as "1.2".
  float shown = std::nearbyint(combo * 10.0f) / 10.0f;  // the default rounding mode sends halves to even
  if (shown == 0) shown = 0;                            // no "-0"
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  auto res = std::to_chars(buf, buf + sizeof buf, shown);  // shortest form: "1", "1.5"
  return std::string(buf, res.ptr);
}

// The clock is set every frame but shows whole seconds: the text is made
// again only when the second it shows changes.
void Presentor::SetLeftStageTime(float leftTime) {
  long long seconds = StageSeconds(leftTime);
  // The initial 0 matches the initial text "0 : 00", so returning early on a first time of zero
  // still leaves the right text.
  if (seconds == stageTimeSeconds_) return;
  stageTimeSeconds_ = seconds;
  stageTimeText_ = MinutesSecondsText(seconds);
}

void Presentor::SetCrystalNumber(int count) { crystalText_ = std::to_string(count); }

void Presentor::UpdateSafeCrystalNumberRestShop() {
  // Reads the stored count instead of taking it as an argument, so it has to be called again
  // whenever that count changes.
  safeCrystalText_ = std::to_string(PlayerPrefs::GetInt(prefs::kCrystalNumber));
}

void Presentor::SetCurrentGunInfo(const std::string& weaponIcon, int gunLevel) {
  gunIcon_ = weaponIcon;
  gunLevelText_ = std::to_string(gunLevel);
}

void Presentor::BossSliderInitialize(float hp) {
  boss_.active = true;
  boss_.min = 0;
  boss_.max = hp;
  boss_.value = hp;
}

void Presentor::SetBossSlider(float hp) { boss_.value = hp; }
void Presentor::BossSliderDeactivate() { boss_.active = false; }

void Presentor::SetScore(int score) { scoreText_ = std::to_string(score); }

void Presentor::SetupHeatSlider(int min, int max, int heat, int heatLvl, float combo) {
  heat_.min = static_cast<float>(min);
  heat_.max = static_cast<float>(max);
  heat_.value = static_cast<float>(heat);
  heatLvlText_ = std::to_string(heatLvl);
  comboText_ = FormatCombo(combo);
}

void Presentor::PulseCombo(float combo) {
  // Counted before the widget is looked up, so pulses register on a bare Presentor too.
  ++comboPulses_;
  gui::Label* text = widgets.ComboText.get();
  if (UIShaker* shaker = text ? text->gameObject().GetComponent<UIShaker>() : nullptr) {
    // The multiplier is set before the punch so that this punch already uses the new combo.
    shaker->SetShakeMultiplier(combo);
    shaker->PunchScale();
  }
}

void Presentor::SetValueHeatSlider(int heat) { heat_.value = static_cast<float>(heat); }
void Presentor::SetHeatSliderFull() { heat_.value = heat_.max; }
void Presentor::SetInfinityWarWidgetsActive(bool active) { infinityWar_ = active; }

}  // namespace rf
