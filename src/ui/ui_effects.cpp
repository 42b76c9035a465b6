#include "ui/ui_effects.h"

#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf {
namespace {
void SetAlpha(GameObject* panel, float alpha) {
  if (!panel) return;
  if (auto* g = panel->GetComponent<gui::CanvasGroup>()) g->alpha = alpha;
}
void SetTakesInput(GameObject* panel, bool on) {
  if (!panel) return;
  if (auto* g = panel->GetComponent<gui::CanvasGroup>()) {
    g->interactable = on;
    g->blocksRaycasts = on;
  }
}
}  // namespace

void PanelTransition::Transition::Tune(Tuner& t) {
  t("FadeSpeed", FadeSpeed, Range{0, 1000})("ActionButton", ActionButton)("OpenThisPanel", OpenThisPanel)(
      "CloseThisPanel", CloseThisPanel)("NormalFade", NormalFade)("BlackScreenFade", BlackScreenFade)(
      "EnableObject", EnableObject)("DisableObject", DisableObject);
}
void PanelTransition::OnlyFade::Tune(Tuner& t) {
  t("FadeSpeed", FadeSpeed, Range{0, 1000})("ActionButton", ActionButton)("Panel", Panel)(
      "TargetAlpha", TargetAlpha, kUnitRange)("Activate", Activate)("Fade", Fade);
}
void PanelTransition::Tune(Tuner& t) {
  t("blackScreen", blackScreen)("allPanelTransitions", allPanelTransitions)("allPanelOnlyFades", allPanelOnlyFades);
}
void PanelTransition::Start() {}

// Placeholder: swaps at once (the faded switch replaces it).
void PanelTransition::ActivateTransition(float, GameObject* close, GameObject* open, bool, bool, GameObject* enableObj,
                                         GameObject* disableObj) {
  if (open) {
    open->SetActive(true);
    SetAlpha(open, 1);
    SetTakesInput(open, true);
  }
  if (enableObj) enableObj->SetActive(true);
  if (disableObj) disableObj->SetActive(false);
  if (close && close != open) {
    SetAlpha(close, 0);
    SetTakesInput(close, false);
    close->SetActive(false);
  }
}
void PanelTransition::ManualTwoPanelFadeActivation(float speed, GameObject* close, GameObject* open, float, bool fade,
                                                   bool blackFade) {
  ActivateTransition(speed, close, open, fade, blackFade);
}
void PanelTransition::ManualOnlyFadeActivation(float, GameObject* panel, float targetAlpha, bool activate, bool) {
  if (!panel) return;
  if (activate) panel->SetActive(true);
  SetAlpha(panel, targetAlpha);
  SetTakesInput(panel, activate);
  if (!activate) panel->SetActive(false);
}
void PanelTransition::ActivateOnlyFadePanel(const OnlyFade& f) {
  ManualOnlyFadeActivation(f.FadeSpeed, scene().Find(f.Panel, true), f.TargetAlpha, f.Activate, f.Fade);
}
bool PanelTransition::switching() const { return false; }

PanelTransition& PanelTransition::Of(Scene& scene) {
  if (auto* p = scene.FindObjectOfType<PanelTransition>(true)) return *p;
  return *scene.CreateObject("PanelTransition")->AddComponent<PanelTransition>();
}

void PopUpScreen::Tune(Tuner& t) {
  t("fadeTime", fadeTime, Range{0.001, 60})("headerText", headerText)("detailsText", detailsText);
}
void PopUpScreen::OnDisable() { SetAlpha(&gameObject(), 0); }
void PopUpScreen::ActivatePopup(float, const std::string&, const std::string&) {
  gameObject().SetActive(true);
  SetAlpha(&gameObject(), 1);
}

void ButtonController::Tune(Tuner& t) {
  t("normalClick", normalClick)("scaleChangeSpeed", scaleChangeSpeed, Range{0, 1000})(
      "targetScalePercent", targetScalePercent, Range{-100, 100})("clickSfx", clickSfx)("clickSfxVolume",
                                                                                        clickSfxVolume, Range{0, 10});
}
void ButtonController::Awake() {}
void ButtonController::OnEnable() {}
void ButtonController::SetIntract(bool interactable) {
  noIntract = !interactable;
  if (auto* b = gameObject().GetComponent<gui::Button>()) b->interactable = interactable;
}

void PressingButton::Awake() {}

void UIShaker::Tune(Tuner& t) {
  t("maxShakeIntensity", maxShakeIntensity, Range{0, 1e4})("maxShakeSpeed", maxShakeSpeed, Range{0, 1e4})(
      "shakeMultiplier", shakeMultiplier, Range{0, 1e4})("maxShakeMultiplier", maxShakeMultiplier, Range{0.001, 1e4})(
      "punchScaleAmount", punchScaleAmount, Range{0, 100})("punchDuration", punchDuration, Range{0.001, 60});
}
void UIShaker::Start() {}
void UIShaker::Update() {}
void UIShaker::PunchScale() {}

void AcceptionPanel::Tune(Tuner& t) { t("acceptBtn", acceptBtn)("cancelBtn", cancelBtn); }
void AcceptionPanel::Start() {}
void AcceptionPanel::Acception(std::function<void()>, std::function<void()>) {}

void DisableTimer::Tune(Tuner& t) { t("time", time, Range{0, 3600}); }
void DisableTimer::OnEnable() {}

void ScrollBarReset::Tune(Tuner& t) { t("scrollbar", scrollbar); }
void ScrollBarReset::OnEnable() {}

void VariableMenu::Tune(Tuner&) {}
void VariableMenu::Start() {}

void RegisterUiEffects() {
  Components::Register<PanelTransition>();
  Components::Register<PopUpScreen>();
  Components::Register<ButtonController>();
  Components::Register<PressingButton>();
  Components::Register<UIShaker>();
  Components::Register<AcceptionPanel>();
  Components::Register<DisableTimer>();
  Components::Register<ScrollBarReset>();
  Components::Register<VariableMenu>();
}

}  // namespace rf
