#pragma once
// The small reusable pieces of the menus, on real time so that they work
// while the game is paused:
//   PanelTransition  switches between two fading panels, with an optional black screen between
//   PopUpScreen      a timed popup that fades in, holds and fades out
//   ButtonController the press animation of a button, and locking it
//   PressingButton   a hold-to-act button (true while held)
//   UIShaker         the jitter and punch of a UI element
//   AcceptionPanel   a yes / no confirmation
//   DisableTimer     hides its object a while after it is shown
//   ScrollBarReset   a scroll list that opens at the top
//   VariableMenu     a developer panel that retunes the gun and the player
// A "fading panel" is a scene object with a gui::CanvasGroup: its alpha fades
// it, and a hidden panel is an inactive object. Content names the objects
// these components work on; names are looked up in the component's scene.
#include <functional>
#include <string>
#include <vector>

#include "common/acception.h"
#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Scene;
class Tuner;
namespace gui {
class Button;
class ScrollRect;
class Image;
class InputField;
class RectTransform;
}  // namespace gui

class PanelTransition : public Component {
  RF_COMPONENT(PanelTransition)
 public:
  // A switch made by pressing a button.
  struct Transition {
    float FadeSpeed = 3;
    std::string ActionButton;  // object with a gui::Button
    std::string OpenThisPanel, CloseThisPanel;
    bool NormalFade = true, BlackScreenFade = false;
    std::string EnableObject, DisableObject;  // "" for none
    void Tune(Tuner& t);
  };
  // A single panel fade made by pressing a button.
  struct OnlyFade {
    float FadeSpeed = 3;
    std::string ActionButton;
    std::string Panel;
    float TargetAlpha = 1;
    bool Activate = true, Fade = true;
    void Tune(Tuner& t);
  };

  std::string blackScreen;  // object with a gui::Image covering the screen ("" for none)
  std::vector<Transition> allPanelTransitions;
  std::vector<OnlyFade> allPanelOnlyFades;

  void Tune(Tuner& t) override;
  void Start() override;

  // Closes `close` and opens `open` (either may be null); a new switch stops
  // the running one. Without `fade` the two panels swap at once. From the
  // start of the switch `close` takes no input and `open` does.
  void ActivateTransition(float speed, GameObject* close, GameObject* open, bool fade, bool blackFade,
                          GameObject* enableObj = nullptr, GameObject* disableObj = nullptr);
  void ManualTwoPanelFadeActivation(float speed, GameObject* close, GameObject* open, float alpha, bool fade,
                                    bool blackFade);
  // Fades one panel toward `targetAlpha`; several may run at once.
  void ManualOnlyFadeActivation(float speed, GameObject* panel, float targetAlpha, bool activate, bool fade);
  void ActivateOnlyFadePanel(const OnlyFade& f);
  // Whether a two-panel switch is running.
  bool switching() const;

  // The PanelTransition of `scene` (made there when it has none).
  static PanelTransition& Of(Scene& scene);

 private:
  Sequence Switch(float speed, Ref<GameObject> close, Ref<GameObject> open, bool fade, bool blackFade,
                  Ref<GameObject> enableObj, Ref<GameObject> disableObj);
  Sequence OnlyFadeRun(float speed, Ref<GameObject> panel, float targetAlpha, bool activate, bool fade, unsigned token);
  gui::Image* BlackScreen();
  // The black screen, hidden and clear (a switch that showed it was stopped).
  void ClearBlackScreen();
  // The latest single fade of each panel: an older one on the same panel gives way.
  struct FadeToken {
    Ref<GameObject> panel;
    unsigned token = 0;
  };
  unsigned NewFadeToken(GameObject* panel);
  bool FadeTokenCurrent(GameObject* panel, unsigned token) const;
  std::vector<FadeToken> fadeTokens_;
  unsigned nextFadeToken_ = 0;
  Ref<gui::Image> black_;
  bool blackShown_ = false;  // the running switch has the black screen up
};

class PopUpScreen : public Component {
  RF_COMPONENT(PopUpScreen)
 public:
  float fadeTime = 1;
  std::string headerText, detailsText;  // objects with a gui::Label, "" for none

  void Tune(Tuner& t) override;
  void OnDisable() override;
  // Shows the popup for `duration` real seconds with these texts (empty:
  // the popup's own texts); a new popup stops the running one.
  void ActivatePopup(float duration, const std::string& header = "", const std::string& details = "");

 private:
  Sequence Popup(float duration);
};

class ButtonController : public Component {
  RF_COMPONENT(ButtonController)
 public:
  bool normalClick = true;
  float scaleChangeSpeed = 5;
  float targetScalePercent = -20;
  SoundClip clickSfx;
  float clickSfxVolume = 0.5f;
  bool noIntract = false;  // locked

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  // Locks (false) or unlocks the button: a locked one neither animates nor clicks.
  void SetIntract(bool interactable);
  // The scale the button rests at (its scale when it woke).
  Vec2 initialScale() const { return initialScale_; }

 private:
  void OnClicked();
  void OnPressed();
  void OnReleased();
  void PlayClick() const;
  Vec2 ShrunkScale() const;
  // Moves the scale toward each target in turn, on real time.
  Sequence ScaleTo(Vec2 target, Vec2 thenTarget, bool twoLegs);
  Vec2 initialScale_{1, 1};
  bool awoken_ = false;
};

// True while held; the fire button of auto-aim reads it.
// A button on the object (a gui::HoldButton, or any gui::Button) drives it;
// its hotkey held, or Confirm held while it has the keyboard focus, holds it too.
class PressingButton : public Component {
  RF_COMPONENT(PressingButton)
 public:
  bool PointerDown = false;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool pointerHeld_ = false;
};

class UIShaker : public Component {
  RF_COMPONENT(UIShaker)
 public:
  float maxShakeIntensity = 20;
  float maxShakeSpeed = 10;
  float shakeMultiplier = 1;
  float maxShakeMultiplier = 5;
  float punchScaleAmount = 1.2f;
  float punchDuration = 0.3f;

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void PunchScale();
  void SetShakeMultiplier(float m) { shakeMultiplier = m; }

  // The noise's running time (advances faster the stronger the jitter).
  float shakeTime = 0;

 private:
  Sequence Punch();
  gui::RectTransform* rect_ = nullptr;
  Vec2 initialPosition_;
  Vec2 restScale_{1, 1};
  bool started_ = false;
};

class AcceptionPanel : public Component, public IAcceptionPanel {
  RF_COMPONENT(AcceptionPanel)
 public:
  std::string acceptBtn, cancelBtn;  // objects with a gui::Button
  void Tune(Tuner& t) override;
  void Start() override;
  // Accept runs `onAccept`, cancel runs `onCancel`; showing and hiding the panel is the caller's.
  void Acception(std::function<void()> onAccept, std::function<void()> onCancel) override;

 private:
  void Wire();
  std::function<void(bool)> onButtonClick_;
  bool wired_ = false;
};

// Hides its object `time` real seconds after each time it is shown.
class DisableTimer : public Component {
  RF_COMPONENT(DisableTimer)
 public:
  float time = 1;
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Disable();
};

class ScrollBarReset : public Component {
  RF_COMPONENT(ScrollBarReset)
 public:
  std::string scrollbar;  // object with a gui::ScrollRect ("" : the first one below this object)
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  // Shows the top of the list.
  void SetScrollBar();

 private:
  Ref<gui::ScrollRect> scroll_;
};

// F3 (Key::Debug3) opens a panel of the first gun's tuning values and the
// player's walk and run speeds and stops the game; confirming writes them
// into the gun (whose current values start again from them) and the player,
// closes the panel and lets the game run; F3 again closes it unchanged. The
// panel is made the first time it opens and is left out of the state hash.
class VariableMenu : public Component {
  RF_COMPONENT(VariableMenu)
 public:
  // The fields of the panel, in order: the gun's fourteen, then "walkSpeed" and "runSpeed".
  static const std::vector<std::string>& FieldNames();

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Open();
  void Close();
  // Applies the inputs, closes the panel and sets time scale 1.
  void Confirm();
  bool isOpen() const;
  // The text input of field `name` (null before the panel is made or for an unknown name).
  gui::InputField* Field(const std::string& name) const;

 private:
  void Build();
  Ref<GameObject> panel_;
  std::vector<Ref<gui::InputField>> inputs_;
};

void RegisterUiEffects();

}  // namespace rf
