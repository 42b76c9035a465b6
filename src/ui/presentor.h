#pragma once
// The in-run heads-up display. Game logic pushes values in through one small
// operation per value shown (common/hud_view.h) and never reads anything back. The values are
// kept here as plain state (so the HUD works, and can be checked, without a
// window); the widget tree, when the window front end is present, is built
// at Start and mirrors that state every frame.
#include <string>
#include <vector>

#include "common/hud_view.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class GunIconView;
namespace gui {
class Image;
class Label;
class Slider;
}  // namespace gui

class Presentor : public Component, public IHudView {
  RF_COMPONENT(Presentor)
 public:
  // A slider as shown: range, value and whether it is visible.
  struct Slider {
    float min = 0, max = 1, value = 0;
    bool active = true;
  };

  // Tuning values.
  float minHpActivateGlowScreen = 1;
  Color overLoadZoneNormalColor = Color::Hex(0x3fd0c9);
  Color overLoadZoneFailedColor = Color::Hex(0xe2484f);
  // Width of the reload slider in HUD pixels (the zone is laid out on it).
  float reloadSliderWidth = 260;

  // The widgets the values are mirrored to, every frame (made by BuildHud,
  // ui/hud.h; a bare Presentor has none and keeps the values only).
  struct Widgets {
    Ref<GameObject> HpParent;  // one slider per segment is kept under it
    Ref<gui::Image> glowScreen;
    Ref<gui::Slider> dashSlider, magazineSlider, reloadSlider, levelSlider, bossSlider, heatSlider;
    Ref<gui::Label> magazineSizeText, levelSliderText, leftStageTimeText, crystalNumberText, safeCrystalText,
        currentGunLevelText, scoreText, heatlvlText, ComboText, bossCaption;
    Ref<GunIconView> currentGunIcon;  // the gun in hand, drawn
    Ref<GameObject> overLoadZone, overLoadAlert, bossGroup, infinityWarGroup;
    Ref<gui::Image> overLoadZoneImage;
  } widgets;

  Presentor();
  ~Presentor() override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Health: one segment per whole point of maximum health (a fractional
  // maximum gets one more), each a 0..1 slider.
  void InitializeHP(float maxHp) override;
  void SetHpCondition(float currentHP) override;
  // Dash charge.
  void InitializeDashSlider(float max) override;
  void SetDashSlider(float value) override;
  // Magazine.
  void MagazineSliderSet(int currentBullet, int MagSize) override;
  // Reload progress and its active-reload zone.
  void InitializeReloadSlider(float minValue, float maxValue, float minOverloadSec, float maxOverloadSec) override;
  void SetReloadSlider(float value, bool inOverLoadZone) override;
  void SetOverLoadAreaCondition(bool overLoadFailed) override;
  void SetReloadSliderActive(bool active) override;
  // Experience and level.
  void InitializeLevelSlider(float min, float max, float value, int level) override;
  void SetLevelSlider(float value) override;
  // Stage clock, crystals, gun.
  void SetLeftStageTime(float leftTime) override;
  void SetCrystalNumber(int count) override;
  void UpdateSafeCrystalNumberRestShop() override;
  void SetCurrentGunInfo(const std::string& weaponIcon, int gunLevel) override;
  // Boss health.
  void BossSliderInitialize(float hp) override;
  void SetBossSlider(float hp) override;
  void BossSliderDeactivate() override;
  void SetBossName(const std::string& name) override { bossName_ = name; }
  // Endless mode: score, heat and combo (hidden outside that mode).
  void SetScore(int score) override;
  void SetupHeatSlider(int min, int max, int heat, int heatLvl, float combo) override;
  void SetValueHeatSlider(int heat) override;
  void SetHeatSliderFull() override;
  // Punches the combo text's UIShaker (when it has one), shaking as hard as the combo is high.
  void PulseCombo(float combo) override;
  int comboPulses() const { return comboPulses_; }
  // Shows or hides the endless mode's score and heat widgets (hidden until
  // the run controller says the run is endless).
  void SetInfinityWarWidgetsActive(bool active) override;

  // The texts as the HUD writes them.
  static std::string FormatStageTime(float leftTime);  // 125.7 -> "2 : 05" (minutes, then seconds)
  // The whole seconds the clock shows for `leftTime` (0 for a negative time or a NaN).
  static long long StageSeconds(float leftTime);
  static std::string FormatCombo(float combo);  // 1.5 -> "1.5", 1 -> "1"

  // What is shown, for the view, the bot and tests.
  const std::vector<float>& hpSliders() const { return hpSliders_; }
  bool glowScreenActive() const { return glowScreen_; }
  const Slider& dashSlider() const { return dash_; }
  const Slider& magazineSlider() const { return magazine_; }
  const std::string& magazineSizeText() const { return magazineText_; }
  const Slider& reloadSlider() const { return reload_; }
  // The zone's left edge offset and right edge inset on the reload slider, in HUD pixels.
  float overLoadZoneLeft() const { return zoneLeft_; }
  float overLoadZoneRight() const { return zoneRight_; }
  Color overLoadZoneColor() const { return zoneColor_; }
  bool overLoadAlertActive() const { return alert_; }
  bool overLoadFailed() const { return overLoadFailed_; }
  const Slider& levelSlider() const { return level_; }
  const std::string& levelSliderText() const { return levelText_; }
  const std::string& leftStageTimeText() const { return stageTimeText_; }
  const std::string& crystalNumberText() const { return crystalText_; }
  const std::string& safeCrystalText() const { return safeCrystalText_; }
  const std::string& currentGunIcon() const { return gunIcon_; }
  const std::string& currentGunLevelText() const { return gunLevelText_; }
  const Slider& bossSlider() const { return boss_; }
  const std::string& scoreText() const { return scoreText_; }
  const Slider& heatSlider() const { return heat_; }
  const std::string& heatlvlText() const { return heatLvlText_; }
  const std::string& ComboText() const { return comboText_; }
  bool infinityWarWidgetsActive() const { return infinityWar_; }

 private:
  std::vector<float> hpSliders_;
  std::vector<gui::Slider*> hpSegments_;  // SyncHpSegments' list, kept to spare an allocation a frame
  bool glowScreen_ = false;
  Slider dash_, magazine_, reload_, level_, boss_, heat_;
  std::string magazineText_ = "0", levelText_ = "0", stageTimeText_ = "0 : 00", crystalText_ = "0",
              safeCrystalText_ = "0", gunIcon_, gunLevelText_ = "0", scoreText_ = "0", heatLvlText_ = "0",
              comboText_ = "1", bossName_;
  // The formatted HUD texts of the language in use, read once at Awake: a
  // frame formats into the labels' own strings and allocates nothing.
  std::string bankedPattern_, gunLevelPattern_, comboPattern_;
  long long stageTimeSeconds_ = 0;  // what stageTimeText_ shows
  float zoneLeft_ = 0, zoneRight_ = 0;
  Color zoneColor_;
  bool alert_ = false;
  bool overLoadFailed_ = false;
  bool infinityWar_ = false;
  int comboPulses_ = 0;
  void SyncHpSegments();
};

}  // namespace rf
