#pragma once
// The in-run heads-up display as gameplay sees it: values pushed in, one
// operation per value shown, nothing read back. The HUD (ui/presentor.h)
// implements it; gameplay finds it with FindObjectOfType<IHudView>() and
// carries on without it when the scene has none (tests, the horde).
#include <string>

namespace rf {

class IHudView {
 public:
  virtual ~IHudView() = default;
  // Health: one segment per whole point of maximum health.
  virtual void InitializeHP(float maxHp) = 0;
  virtual void SetHpCondition(float currentHP) = 0;
  // Dash charge.
  virtual void InitializeDashSlider(float max) = 0;
  virtual void SetDashSlider(float value) = 0;
  // Magazine, reload progress and the active-reload zone.
  virtual void MagazineSliderSet(int currentBullet, int MagSize) = 0;
  virtual void InitializeReloadSlider(float minValue, float maxValue, float minOverloadSec, float maxOverloadSec) = 0;
  virtual void SetReloadSlider(float value, bool inOverLoadZone) = 0;
  virtual void SetOverLoadAreaCondition(bool overLoadFailed) = 0;
  virtual void SetReloadSliderActive(bool active) = 0;
  // Experience and level.
  virtual void InitializeLevelSlider(float min, float max, float value, int level) = 0;
  virtual void SetLevelSlider(float value) = 0;
  // Stage clock, crystals, the active gun.
  virtual void SetLeftStageTime(float leftTime) = 0;
  virtual void SetCrystalNumber(int count) = 0;
  virtual void UpdateSafeCrystalNumberRestShop() = 0;
  virtual void SetCurrentGunInfo(const std::string& weaponIcon, int gunLevel) = 0;
  // Boss health.
  virtual void BossSliderInitialize(float hp) = 0;
  virtual void SetBossSlider(float hp) = 0;
  virtual void BossSliderDeactivate() = 0;
  // The boss's name over its bar ("" keeps the bar's own caption).
  virtual void SetBossName(const std::string& name) { (void)name; }
  // Endless mode: score, heat and combo.
  virtual void SetScore(int score) = 0;
  virtual void SetupHeatSlider(int min, int max, int heat, int heatLvl, float combo) = 0;
  virtual void SetValueHeatSlider(int heat) = 0;
  virtual void SetHeatSliderFull() = 0;
  virtual void SetInfinityWarWidgetsActive(bool active) = 0;
  // The combo changed: one pulse of its display, stronger as the combo grows.
  virtual void PulseCombo(float combo) { (void)combo; }
};

}  // namespace rf
