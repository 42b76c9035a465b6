#pragma once
// The settings screen: music and effect volumes, damage numbers, auto-aim,
// camera shake, the resolution level and the language, each stored the moment it changes;
// on a desktop also window or full screen and a table of the keys. And the
// half-resolution setter.
//
// The component sits on an object that is always active (the screen's
// canvas), so the stored settings are put into the controls and the stored
// resolution is applied when the scene starts; the screen itself is the
// fading panel `panel`, shown and hidden by a PanelTransition. Controls are
// objects found by name in the scene at Start.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

namespace gui {
class Slider;
class Toggle;
class Dropdown;
}  // namespace gui

class Options : public Component {
  RF_COMPONENT(Options)
 public:
  // One line of the key table.
  struct KeyRow {
    std::string action, keyboard, gamepad;  // the row's object is named by `action`
    // The texts shown by key (common/texts.h); without a key, the field as written.
    std::string actionKey, keyboardKey, gamepadKey;
    std::string shownAction;
    void Tune(Tuner& t);
  };

  // Tuning values.
  std::string musicSlider, sfxSlider;
  std::string damageCounterToggle, autoAimToggle, cameraShakeToggle;
  std::string resolationDropDown;
  // The languages found in content/texts/ ("" for none); the choice is stored at once.
  std::string languageDropDown;
  std::vector<float> resMultiplier{1};  // the scale of each drop-down entry
  std::string panel;                    // the screen (a fading panel)
  std::string backButton;               // closes the screen, as Back does
  std::string returnPanel;              // the panel shown again when the screen closes ("" for none)
  // Desktop only (hidden on a phone).
  std::string fullScreenToggle;
  std::string keyTable;  // parent of the key table's rows
  std::vector<KeyRow> keys;
  std::vector<std::string> desktopOnly;  // objects shown only on a desktop

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void OnMusicSliderChange(float value);
  void OnSfxSliderChange(float value);
  void OnDamageToggleChange(bool on);
  void OnAutoAimToggleChange(bool on);
  void OnCameraShakeToggleChange(bool on);
  void OnResolationDropDownChange(int level);
  void OnFullScreenToggleChange(bool on);
  // Entry `index` of the languages listed (texts::Languages()).
  void OnLanguageDropDownChange(int index);
  // Puts the stored settings into the controls (see the .cpp).
  void Initialize();
  // The first-launch settings, the display's size as the native size, level 0.
  void OnFirstStart();

  // Shows the screen (closing `from`, when given) and hides it again.
  void Open(GameObject* from = nullptr);
  void Close();
  // Shown and taking input (a screen fading out after Close is no longer open).
  bool isOpen() const;

  // The screen size of resolution level `level` (native size x multiplier,
  // halves to even); false when the level is outside `resMultiplier`.
  bool LevelSize(int level, int& width, int& height) const;

 private:
  void FindControls();
  void Wire();
  void BuildKeyTable();
  void ApplyResolution(int level);
  void FillLanguages();

  std::string where_;
  Ref<GameObject> panel_, returnTo_;
  Ref<gui::Slider> music_, sfx_;
  Ref<gui::Toggle> damage_, autoAim_, shake_, fullScreen_;
  Ref<gui::Dropdown> resolution_, language_;
  std::vector<std::string> languages_;  // the file stem of each entry of language_
  bool openAtFrameEnd_ = false;
};

// Sets the screen, full screen, to half the display's size when it starts.
class ResolutionSetter : public Component {
  RF_COMPONENT(ResolutionSetter)
 public:
  void Start() override;
};

// Half of a size, taken to the nearest integer with halves to the even neighbour.
int HalfToEven(int size);
// `size` x `factor` to the nearest integer, halves to the even neighbour.
int ScaleToEven(int size, float factor);

}  // namespace rf
