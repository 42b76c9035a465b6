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

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Scene;
class Tuner;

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
  // the running one. Without `fade` the two panels swap at once.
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
};

// True while held; the fire button of auto-aim reads it.
class PressingButton : public Component {
  RF_COMPONENT(PressingButton)
 public:
  bool PointerDown = false;
  void Awake() override;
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
};

class AcceptionPanel : public Component {
  RF_COMPONENT(AcceptionPanel)
 public:
  std::string acceptBtn, cancelBtn;  // objects with a gui::Button
  void Tune(Tuner& t) override;
  void Start() override;
  // Accept runs `onAccept`, cancel runs `onCancel`; showing and hiding the panel is the caller's.
  void Acception(std::function<void()> onAccept, std::function<void()> onCancel);

 private:
  std::function<void(bool)> onButtonClick_;
};

class DisableTimer : public Component {
  RF_COMPONENT(DisableTimer)
 public:
  float time = 1;
  void Tune(Tuner& t) override;
  void OnEnable() override;
};

class ScrollBarReset : public Component {
  RF_COMPONENT(ScrollBarReset)
 public:
  std::string scrollbar;  // object with a gui::ScrollRect ("" : the first one below this object)
  void Tune(Tuner& t) override;
  void OnEnable() override;
};

class VariableMenu : public Component {
  RF_COMPONENT(VariableMenu)
 public:
  void Tune(Tuner& t) override;
  void Start() override;
};

void RegisterUiEffects();

}  // namespace rf
