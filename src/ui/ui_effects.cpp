/*
 * Holds the small behaviours that screens are put together from: panel fades, popups, button
 * animation, shaking, yes/no questions, timers and a tuning panel. Components find their partners
 * by object name through Named, and a missing button is reported in the log rather than treated as
 * fatal. Anything that takes time is a sequence which does one step, waits for the next frame and
 * goes on. Panel fades, popups and button animation count unscaled time and so run while the game
 * is stopped; UIShaker follows the game's time. The panel helpers accept a null panel, so callers
 * can pass on whatever a lookup gave them.
 */
#include "ui/ui_effects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/audio_player.h"
#include "common/texts.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "platform/gui_layout.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {
namespace {
gui::CanvasGroup* Group(GameObject* panel) { return panel ? panel->GetComponent<gui::CanvasGroup>() : nullptr; }
// A panel without a fading group shows fully while it is active.
float AlphaOf(GameObject* panel) {
  if (auto* g = Group(panel)) return g->alpha;
  return panel && panel->activeSelf() ? 1.0f : 0.0f;
}
// The one place that writes a panel's alpha, kept to 0 .. 1, so stepping code may overshoot. A
// panel without a group is left alone.
void SetAlpha(GameObject* panel, float alpha) {
  if (auto* g = Group(panel)) g->alpha = Clamp01(alpha);
}
// The two flags go together: `interactable` for the widgets in the panel, `blocksRaycasts` for the
// pointer. With only the first off, a fading panel could still catch clicks meant for what is
// under it.
void SetTakesInput(GameObject* panel, bool on) {
  if (auto* g = Group(panel)) {
    g->interactable = on;
    g->blocksRaycasts = on;
  }
}
void SetImageAlpha(gui::Image* image, float alpha) {
  if (image) image->color.a = Clamp01(alpha);
}

// An object named by content: below `self` first (a path of names), then anywhere in its scene.
GameObject* Named(const Component& self, const std::string& name) {
  // An empty name means a setting left blank, which gives null without a warning here; callers
  // that need the object do their own reporting.
  if (name.empty()) return nullptr;
  if (GameObject* below = self.gameObject().Find(name)) return below;
  return self.scene().Find(name, true);
}

// Where a component sits, for messages: its type and its object's name.
std::string Where(const Component& c) { return std::string(c.TypeName()) + " on \"" + c.gameObject().name() + "\""; }

// Within reach it returns the target itself, not a sum close to it, so a caller may test for
// arrival with ==. From (0, 0) towards (3, 4) with maxDelta 1 the length is 5 and the result (0.6,
// 0.8).
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float length = d.Length();
  if (length <= maxDelta || length == 0) return target;
  return current + d * (maxDelta / length);
}

// The panel switch's fading steps; `blackDir` moves the black screen (+1 in, -1 out, 0 none).
struct SwitchStep {
  float speed;
  float closing;  // the closing panel's alpha (1 when there is none: the switch still takes its time)

  // The black screen moves at twice the panels' rate, so it is full when the closing alpha has
  // gone from 1 to 0.5 and clear again at 0. At speed 2 that is a quarter of a second each way.
  // `closing` is counted here, not read back from the panel, which may be missing or have no
  // group.
  void Step(GameObject* close, GameObject* open, gui::Image* black, float blackDir) {
    float d = speed * Time::unscaledDeltaTime();
    closing -= d;
    SetAlpha(close, closing);
    if (open) SetAlpha(open, AlphaOf(open) + d);
    if (black) SetImageAlpha(black, black->color.a + blackDir * 2 * d);
  }
};
}  // namespace

// ---------------------------------------------------------------- PanelTransition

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

namespace {
// The index in the warning counts from 0 and points to the record in the configured list. The
// caller skips a record that gets null and goes on with the others.
gui::Button* ActionButtonOf(const Component& self, const std::string& name, const char* field, size_t i) {
  GameObject* o = Named(self, name);
  gui::Button* b = o ? o->GetComponent<gui::Button>() : nullptr;
  if (!b)
    log::Warning(Where(self) + ": " + field + "[" + std::to_string(i) + "].ActionButton: no object \"" + name +
                 "\" with a Button (the record is not wired)");
  return b;
}
}  // namespace

// Every configured record is wired to its button; the panels are looked up
// when the button is pressed, so panels made later are found too.
void PanelTransition::Start() {
  Ref<PanelTransition> self(this);
  for (size_t i = 0; i < allPanelTransitions.size(); ++i) {
    const Transition& r = allPanelTransitions[i];
    gui::Button* b = ActionButtonOf(*this, r.ActionButton, "allPanelTransitions", i);
    if (!b) continue;
    // The record is copied into the handler, so the handler does not depend on the list's storage
    // staying in place. The component is reached through a Ref and checked at each click, as the
    // button may outlive it.
    b->onClick.Add(this, [self, r] {
      if (PanelTransition* p = self.get())
        p->ActivateTransition(r.FadeSpeed, Named(*p, r.CloseThisPanel), Named(*p, r.OpenThisPanel), r.NormalFade,
                              r.BlackScreenFade, Named(*p, r.EnableObject), Named(*p, r.DisableObject));
    });
  }
  for (size_t i = 0; i < allPanelOnlyFades.size(); ++i) {
    const OnlyFade& r = allPanelOnlyFades[i];
    gui::Button* b = ActionButtonOf(*this, r.ActionButton, "allPanelOnlyFades", i);
    if (!b) continue;
    b->onClick.Add(this, [self, r] {
      if (PanelTransition* p = self.get()) p->ActivateOnlyFadePanel(r);
    });
  }
}

// Looked up on first use and then kept. When the lookup fails nothing is kept, so a later call
// tries again and warns again; with no name configured the result is null without a warning.
gui::Image* PanelTransition::BlackScreen() {
  if (!black_ && !blackScreen.empty()) {
    GameObject* o = Named(*this, blackScreen);
    if (auto* image = o ? o->GetComponent<gui::Image>() : nullptr)
      black_ = Ref<gui::Image>(image);
    else
      log::Warning(Where(*this) + ": blackScreen: no object \"" + blackScreen + "\" with an Image");
  }
  return black_.get();
}

void PanelTransition::ClearBlackScreen() {
  if (gui::Image* black = black_.get()) {
    SetImageAlpha(black, 0);
    black->gameObject().SetActive(false);
  }
  blackShown_ = false;
}

void PanelTransition::ActivateTransition(float speed, GameObject* close, GameObject* open, bool fade, bool blackFade,
                                         GameObject* enableObj, GameObject* disableObj) {
  // A switch cut short leaves no black screen behind unless this one uses it too.
  bool blackWasUp = blackShown_ && switching();
  // The question whether the black screen is up has to come before this line, because switching()
  // is false once the sequence has been stopped.
  StopSequence("Switch");
  // When the new switch uses the black screen too, it is left at the alpha it had and goes on from
  // there, which avoids a flash.
  if (blackWasUp && !blackFade) ClearBlackScreen();
  blackShown_ = false;
  // Without this the one panel would be faded in and then made inactive at the end of Switch.
  if (close == open) close = nullptr;  // re-opening the shown panel: nothing closes
  StartSequence("Switch", Switch(speed, close, open, fade, blackFade, enableObj, disableObj));
}

// The objects come in as Refs because frames pass between the steps and a panel may be destroyed
// meanwhile; each use asks the Ref again. The first loop darkens, the objects change at the
// midpoint, the second loop brings the light back, and the lines after it set the final state
// whatever the steps added up to.
Sequence PanelTransition::Switch(float speed, Ref<GameObject> close, Ref<GameObject> open, bool fade, bool blackFade,
                                 Ref<GameObject> enableObj, Ref<GameObject> disableObj) {
  Ref<gui::Image> black(blackFade ? BlackScreen() : nullptr);
  if (gui::Image* b = black.get()) {
    b->gameObject().SetActive(true);
    blackShown_ = true;
  }
  // The panel on its way out takes no more clicks or keys: the one coming in has them from the start.
  SetTakesInput(close.get(), false);
  if (GameObject* o = open.get()) {
    o->SetActive(true);
    SetTakesInput(o, true);
  }
  auto switchObjects = [&] {
    if (GameObject* o = enableObj.get()) o->SetActive(true);
    if (GameObject* o = disableObj.get()) o->SetActive(false);
  };
  if (fade && speed > 0) {
    // Starting from the closing panel's present alpha lets a half-faded panel go on without a
    // jump. Starting at 0.4 the first loop does not run at all, and the black screen goes straight
    // to full.
    SwitchStep s{speed, close ? AlphaOf(close.get()) : 1.0f};
    while (s.closing > 0.5f) {
      s.Step(close.get(), open.get(), black.get(), 1);
      co_await NextFrame();
    }
    SetImageAlpha(black.get(), 1);
    // The exchange happens between the two loops, when the black screen, if there is one, covers
    // the view.
    switchObjects();
    while (s.closing > 0) {
      s.Step(close.get(), open.get(), black.get(), -1);
      co_await NextFrame();
    }
  } else {
    // Without a fade the objects switch with the panels, in the same call.
    switchObjects();
  }
  if (blackFade) ClearBlackScreen();
  // The alpha goes to 0 as well as the panel being made inactive, so the next opening fades in
  // from nothing.
  if (GameObject* c = close.get()) {
    c->SetActive(false);
    SetTakesInput(c, false);
    SetAlpha(c, 0);
  }
  // The steps add to the opening panel only what the closing one loses. If that began at 0.4, the
  // new panel has gained only about 0.4 by now, and this line brings it to full.
  SetAlpha(open.get(), 1);
}

// The unnamed number is not used; the rest is handed on, with no objects to enable or disable.
void PanelTransition::ManualTwoPanelFadeActivation(float speed, GameObject* close, GameObject* open, float, bool fade,
                                                   bool blackFade) {
  ActivateTransition(speed, close, open, fade, blackFade);
}

// Each panel has one entry holding the number of its newest fade. If a run holds 5 and the same
// panel gets a new fade with 6, the older run sees the difference at its next step and ends.
// Entries of panels that are gone are dropped first, so the list does not keep growing.
unsigned PanelTransition::NewFadeToken(GameObject* panel) {
  std::erase_if(fadeTokens_, [](const FadeToken& f) { return !f.panel; });
  unsigned token = ++nextFadeToken_;
  for (FadeToken& f : fadeTokens_)
    if (f.panel.get() == panel) {
      f.token = token;
      return token;
    }
  fadeTokens_.push_back({Ref<GameObject>(panel), token});
  return token;
}

// A panel without an entry counts as not current, which also ends the run.
bool PanelTransition::FadeTokenCurrent(GameObject* panel, unsigned token) const {
  for (const FadeToken& f : fadeTokens_)
    if (f.panel.get() == panel) return f.token == token;
  return false;
}

void PanelTransition::ManualOnlyFadeActivation(float speed, GameObject* panel, float targetAlpha, bool activate,
                                               bool fade) {
  // A name that was not found arrives here as null and is passed over, without a message.
  if (!panel) return;
  // Fades of different panels run side by side; a newer fade of the same panel replaces the older.
  StartSequence(OnlyFadeRun(speed, panel, Clamp01(targetAlpha), activate, fade, NewFadeToken(panel)));
}

// The token is checked after every wait, before the panel is touched, so an overtaken run leaves
// alpha, input and active state to the newer one. Without `fade` the loop is skipped and the alpha
// stays as it is.
Sequence PanelTransition::OnlyFadeRun(float speed, Ref<GameObject> panel, float targetAlpha, bool activate, bool fade,
                                      unsigned token) {
  if (activate) panel->SetActive(true);
  // Input is off for the whole run in both directions and comes back only at the end of an
  // activating one.
  SetTakesInput(panel.get(), false);
  while (fade) {
    GameObject* p = panel.get();
    if (!p || !FadeTokenCurrent(p, token)) co_return;
    float a = AlphaOf(p), step = speed * Time::unscaledDeltaTime();
    // The last step takes the target itself, which makes the == below reliable. With a step of
    // 0.05, 0.90 becomes 0.95 on the way to 1, and 0.97 becomes exactly 1. A speed of 0 or less
    // jumps there at once.
    a = (speed <= 0 || std::fabs(targetAlpha - a) <= step) ? targetAlpha : a + (targetAlpha > a ? step : -step);
    SetAlpha(p, a);
    if (a == targetAlpha) break;
    co_await NextFrame();
  }
  GameObject* p = panel.get();
  if (!p || !FadeTokenCurrent(p, token)) co_return;
  // `activate`, not the target alpha, decides the end: without it the panel is made inactive
  // whatever alpha it was faded to.
  if (activate)
    SetTakesInput(p, true);
  else
    p->SetActive(false);
}

void PanelTransition::ActivateOnlyFadePanel(const OnlyFade& f) {
  ManualOnlyFadeActivation(f.FadeSpeed, Named(*this, f.Panel), f.TargetAlpha, f.Activate, f.Fade);
}
bool PanelTransition::switching() const { return IsSequenceRunning("Switch"); }

// The caller can rely on getting one: a scene without a PanelTransition gets a new object carrying
// it. That one has no configured records and serves only calls made from code.
PanelTransition& PanelTransition::Of(Scene& scene) {
  if (auto* p = scene.FindObjectOfType<PanelTransition>(true)) return *p;
  return *scene.CreateObject("PanelTransition")->AddComponent<PanelTransition>();
}

// ---------------------------------------------------------------- PopUpScreen

void PopUpScreen::Tune(Tuner& t) {
  t("fadeTime", fadeTime, Range{0.001, 60})("headerText", headerText)("detailsText", detailsText);
}
// A popup switched off halfway through its fade would otherwise show at its old alpha when next
// activated.
void PopUpScreen::OnDisable() { SetAlpha(&gameObject(), 0); }

void PopUpScreen::ActivatePopup(float duration, const std::string& header, const std::string& details) {
  auto setText = [this](const std::string& widget, const std::string& text) {
    // An empty text means "leave the label as it is", so a popup can keep the header it was built
    // with.
    if (text.empty()) return;
    GameObject* o = Named(*this, widget);
    if (auto* label = o ? o->GetComponent<gui::Label>() : nullptr) label->text = text;
  };
  setText(headerText, header);
  setText(detailsText, details);
  // SetAlpha does nothing without a group, so a popup lacking one would stand at full strength all
  // the time.
  if (!GetComponent<gui::CanvasGroup>()) gameObject().AddComponent<gui::CanvasGroup>();
  gameObject().SetActive(true);
  StartSequence("Popup", Popup(duration));
}

// The whole show takes fadeTime, then `duration`, then fadeTime again: 0.5 and 2 give about 3
// seconds. The object stays active afterwards, invisible at alpha 0.
Sequence PopUpScreen::Popup(float duration) {
  GameObject* self = &gameObject();
  float t = 0;
  while (t < 1) {
    SetAlpha(self, t);
    // The tuned range starts at 0.001, which keeps this division away from zero.
    t += Time::unscaledDeltaTime() / fadeTime;
    co_await NextFrame();
  }
  // The loop ends when t passes 1, after setting something less, so full strength has to be set
  // here.
  SetAlpha(self, 1);
  t = 1;
  co_await WaitRealSeconds{duration};
  while (t > 0) {
    SetAlpha(self, t);
    t -= Time::unscaledDeltaTime() / fadeTime;
    co_await NextFrame();
  }
  SetAlpha(self, 0);
}

// ---------------------------------------------------------------- ButtonController

void ButtonController::Tune(Tuner& t) {
  t("normalClick", normalClick)("scaleChangeSpeed", scaleChangeSpeed, Range{0, 1000})(
      "targetScalePercent", targetScalePercent, Range{-100, 100})("clickSfx", clickSfx)(
      "clickSfxVolume", clickSfxVolume, Range{0, 10})("noIntract", noIntract);
}

// The scale found here is the rest size that every animation comes back to, so the object must
// have its proper scale by now.
void ButtonController::Awake() {
  initialScale_ = gameObject().localScale();
  awoken_ = true;
  auto* button = GetComponent<gui::Button>();
  if (!button) {
    log::Warning(Where(*this) + ": the object has no Button to animate");
    return;
  }
  if (noIntract) button->interactable = false;
  // All three handlers are added in both modes, and each asks normalClick when it runs. The mode
  // can therefore change later without wiring anything again.
  button->onClick.Add(this, [this] { OnClicked(); });
  button->onPress.Add(this, [this] { OnPressed(); });
  button->onRelease.Add(this, [this] { OnReleased(); });
}

// A button hidden in the middle of an animation would come back shrunk. Before Awake there is no
// stored scale yet, hence the flag.
void ButtonController::OnEnable() {
  if (awoken_) gameObject().SetLocalScale(initialScale_);
}

// The argument is the opposite of the stored flag. When the button is turned off during an
// animation, the scale goes back at once, because OnReleased does nothing while noIntract is set.
void ButtonController::SetIntract(bool interactable) {
  noIntract = !interactable;
  if (auto* b = gameObject().GetComponent<gui::Button>()) b->interactable = interactable;
  if (noIntract && IsSequenceRunning("Scale")) {
    StopSequence("Scale");
    gameObject().SetLocalScale(initialScale_);
  }
}

// A percentage of change, not of size: -10 gives 0.9 of the rest scale, 0 no change and -100 a
// scale of 0.
Vec2 ButtonController::ShrunkScale() const { return initialScale_ * ((100 + targetScalePercent) / 100); }

// With no clips configured or no audio player found the click is simply silent.
void ButtonController::PlayClick() const {
  if (clickSfx.clips.empty()) return;
  int i = ShowRandom::Range(0, static_cast<int>(clickSfx.clips.size()));
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->sfxPlayer(clickSfx.clips[i], clickSfxVolume);
}

void ButtonController::OnClicked() {
  if (!normalClick || noIntract) return;
  PlayClick();
  // A quick second click starts from the rest size again, so each click shows the full movement.
  gameObject().SetLocalScale(initialScale_);
  StartSequence("Scale", ScaleTo(ShrunkScale(), initialScale_, true));
}

void ButtonController::OnPressed() {
  if (normalClick || noIntract) return;
  // noIntract is only this component's own switch; the button is asked too, as it may be blocked
  // for other reasons.
  if (auto* b = GetComponent<gui::Button>(); b && !b->IsInteractable()) return;
  PlayClick();
  StartSequence("Scale", ScaleTo(ShrunkScale(), initialScale_, false));
}

// Unlike OnPressed this does not ask whether the button is interactable: one blocked while it was
// held must still grow back.
void ButtonController::OnReleased() {
  if (normalClick || noIntract) return;
  StartSequence("Scale", ScaleTo(initialScale_, initialScale_, false));
}

// The speed is a distance in scale units per second, measured over both axes. From (1, 1) to (0.9,
// 0.9) is about 0.14, so speed 1 takes about 0.14 seconds. With twoLegs false `thenTarget` is not
// used; with it true the way back begins in the frame that reached the first target.
Sequence ButtonController::ScaleTo(Vec2 target, Vec2 thenTarget, bool twoLegs) {
  const Vec2 legs[2] = {target, thenTarget};
  for (int leg = 0; leg < (twoLegs ? 2 : 1); ++leg) {
    for (;;) {
      Vec2 next = MoveTowards(gameObject().localScale(), legs[leg], scaleChangeSpeed * Time::unscaledDeltaTime());
      gameObject().SetLocalScale(next);
      if (next == legs[leg]) break;
      co_await NextFrame();
    }
  }
}

// ---------------------------------------------------------------- PressingButton

void PressingButton::Awake() {
  auto* button = GetComponent<gui::Button>();
  if (!button) {
    log::Warning(Where(*this) + ": the object has no Button to hold");
    return;
  }
  if (ComponentCast<gui::HoldButton>(button)) return;  // it keeps its own PointerDown
  button->onPress.Add(this, [this] { PointerDown = pointerHeld_ = true; });
  button->onRelease.Add(this, [this] {
    pointerHeld_ = false;
    PointerDown = false;
  });
}

// PointerDown is worked out anew each frame from two sources, the pointer and the keys, so letting
// go of one does not end a press the other still holds.
void PressingButton::Update() {
  auto* button = GetComponent<gui::Button>();
  if (!button) return;
  if (auto* hold = ComponentCast<gui::HoldButton>(button)) {
    PointerDown = hold->PointerDown;
    return;
  }
  bool keyHeld = false;
  // A held key counts only while the button could be pressed. The confirm key also needs the
  // focus, or it would hold every such button at once; Key::Count stands for a button without a
  // hotkey.
  if (button->isActiveAndEnabled() && button->IsInteractable()) {
    keyHeld = (button->hotkey != Key::Count && Input::GetKey(button->hotkey)) ||
              (Input::GetKey(Key::Confirm) && gui::FocusedWidget(scene().engine()) == button);
  }
  PointerDown = pointerHeld_ || keyHeld;
}

// A button hidden while it is held may not get its release, and would otherwise come back as
// pressed.
void PressingButton::OnDisable() { PointerDown = pointerHeld_ = false; }

// ---------------------------------------------------------------- UIShaker

void UIShaker::Tune(Tuner& t) {
  t("maxShakeIntensity", maxShakeIntensity, Range{0, 1e4})("maxShakeSpeed", maxShakeSpeed, Range{0, 1e4})(
      "shakeMultiplier", shakeMultiplier, Range{0, 1e4})("maxShakeMultiplier", maxShakeMultiplier, Range{0.001, 1e4})(
      "punchScaleAmount", punchScaleAmount, Range{0, 100})("punchDuration", punchDuration, Range{0.001, 60});
}

void UIShaker::Start() {
  rect_ = GetComponent<gui::RectTransform>();
  initialPosition_ = rect_ ? rect_->anchoredPosition : gameObject().localPosition();
  // A punch may have started before Start and changed the scale already; the rest scale it took is
  // then kept.
  if (!started_) restScale_ = gameObject().localScale();
  started_ = true;
}

// The jitter: two slices of one noise, so x and y wander independently and smoothly.
void UIShaker::Update() {
  // One number from 0 to 1 sets both reach and speed: a multiplier of 2 with a maximum of 4 gives
  // 0.5, half the distance at half the pace. The tuned minimum of 0.001 keeps the divisor above
  // zero.
  float m = Clamp(shakeMultiplier, 0, maxShakeMultiplier) / maxShakeMultiplier;
  // The noise position is added up step by step, so a change of strength alters the pace from here
  // on and does not make the object jump.
  shakeTime += Time::deltaTime() * maxShakeSpeed * m;
  Vec2 offset{2 * (PerlinNoise(shakeTime, 0) - 0.5f), 2 * (PerlinNoise(0, shakeTime) - 0.5f)};
  // Noise around 0.5 becomes an offset around zero, added to the stored position and not to the
  // last one, so the object cannot drift away. At strength 0 it rests exactly there. The position
  // is written every frame, so moving the object by other means has no lasting effect.
  Vec2 at = initialPosition_ + offset * (maxShakeIntensity * m);
  if (rect_)
    rect_->anchoredPosition = at;
  else
    gameObject().SetLocalPosition(at);
}

void UIShaker::PunchScale() {
  // A punch can come before Start, so the rest values are taken here if needed.
  if (!started_) {
    restScale_ = gameObject().localScale();
    started_ = true;  // Start still takes the position
    initialPosition_ = GetComponent<gui::RectTransform>() ? GetComponent<gui::RectTransform>()->anchoredPosition
                                                          : gameObject().localPosition();
  }
  StopSequence("Punch");
  // The stopped punch may have left the object enlarged; starting from the rest scale keeps
  // repeated punches from adding up.
  gameObject().SetLocalScale(restScale_);
  StartSequence("Punch", Punch());
}

Sequence UIShaker::Punch() {
  const Vec2 target = restScale_ * punchScaleAmount;
  const Vec2 from[2] = {restScale_, target}, to[2] = {target, restScale_};
  for (int half = 0; half < 2; ++half) {
    float t = 0;
    while (t < 0.5f) {
      gameObject().SetLocalScale(Lerp(from[half], to[half], Clamp01(2 * t)));
      t += Time::deltaTime() / punchDuration;
      co_await NextFrame();
    }
  }
  // The last step of the loop stops short of the end, so the rest scale is set exactly here.
  gameObject().SetLocalScale(restScale_);
}

// ---------------------------------------------------------------- AcceptionPanel

void AcceptionPanel::Tune(Tuner& t) { t("acceptBtn", acceptBtn)("cancelBtn", cancelBtn); }
void AcceptionPanel::Start() { Wire(); }

// Runs from Start or from the first Acception, whichever is earlier, because a question may be
// asked before Start. The flag keeps one click from answering twice. It is set before the lookup,
// so a button missing now is not looked for again.
void AcceptionPanel::Wire() {
  if (wired_) return;
  wired_ = true;
  auto hook = [this](const std::string& name, const char* field, bool answer) {
    GameObject* o = Named(*this, name);
    auto* b = o ? o->GetComponent<gui::Button>() : nullptr;
    if (!b) {
      log::Warning(Where(*this) + ": " + field + ": no object \"" + name + "\" with a Button");
      return;
    }
    // The handler reads onButtonClick_ at the click, so wiring once serves all later questions;
    // before the first question a click does nothing.
    b->onClick.Add(this, [this, answer] {
      auto act = onButtonClick_;  // the action may hand the panel new ones
      if (act) act(answer);
    });
  };
  hook(acceptBtn, "acceptBtn", true);
  hook(cancelBtn, "cancelBtn", false);
}

// Each call replaces the pair given before, and either action may be empty. Showing and hiding the
// panel is left to the caller.
void AcceptionPanel::Acception(std::function<void()> onAccept, std::function<void()> onCancel) {
  Wire();
  onButtonClick_ = [accept = std::move(onAccept), cancel = std::move(onCancel)](bool yes) {
    if (yes && accept) accept();
    if (!yes && cancel) cancel();
  };
}

// ---------------------------------------------------------------- DisableTimer, ScrollBarReset

namespace {
// `self` is used after the wait, so the component must still exist when the time is up.
Sequence DisableAfter(DisableTimer* self, float seconds) {
  co_await WaitRealSeconds{seconds};
  self->Disable();
}
Sequence ResetScrollAfter(ScrollBarReset* self, float seconds) {
  co_await WaitRealSeconds{seconds};
  self->SetScrollBar();
}
}  // namespace

void DisableTimer::Tune(Tuner& t) { t("time", time, Range{0, 3600}); }
void DisableTimer::Awake() {
  BindOperation("Disable", [this] { Disable(); });
}
// The count starts with each activation and runs in real seconds, so a stopped game does not hold
// it up.
void DisableTimer::OnEnable() { StartSequence("Disable", DisableAfter(this, time)); }
void DisableTimer::Disable() { gameObject().SetActive(false); }

void ScrollBarReset::Tune(Tuner& t) { t("scrollbar", scrollbar); }
void ScrollBarReset::Awake() {
  BindOperation("SetScrollBar", [this] { SetScrollBar(); });
}
void ScrollBarReset::OnEnable() {
  if (!scroll_) {
    // A configured name decides; only with none is the first list among the children taken. The
    // result is kept, and a failed lookup is tried again at the next activation.
    GameObject* o = scrollbar.empty() ? nullptr : Named(*this, scrollbar);
    auto* s = o ? o->GetComponent<gui::ScrollRect>() : GetComponentInChildren<gui::ScrollRect>(true);
    scroll_ = Ref<gui::ScrollRect>(s);
  }
  // After the list's first layout, which may move it.
  StartSequence("SetScrollBar", ResetScrollAfter(this, 0.01f));
}
void ScrollBarReset::SetScrollBar() {
  if (gui::ScrollRect* s = scroll_.get()) s->SetVerticalNormalizedPosition(1);
}

// ---------------------------------------------------------------- VariableMenu

namespace {
// A gun field the panel edits: a float or a whole number, kept to the range its content field has.
struct GunField {
  const char* name;
  float Weapon::*real;
  int Weapon::*whole;
  Range range;
};
// The order counts: an entry's index is also its index in FieldNames and inputs_. The two speeds
// follow at kGunFieldCount and kGunFieldCount + 1, with 14 entries at 14 and 15.
const GunField kGunFields[] = {
    {"initFireRate", &Weapon::initFireRate, nullptr, {0.01, 6000}},
    {"initNumberOfBulletPerShot", nullptr, &Weapon::initNumberOfBulletPerShot, {0, 100}},
    {"initDegreeBetweenShot", &Weapon::initDegreeBetweenShot, nullptr, {-360, 360}},
    {"initNormalMissDegree", &Weapon::initNormalMissDegree, nullptr, {0, 360}},
    {"initMaxMissDegree", &Weapon::initMaxMissDegree, nullptr, {0, 360}},
    {"initMagazineSize", nullptr, &Weapon::initMagazineSize, {0, 1000}},
    {"initReloadTime", &Weapon::initReloadTime, nullptr, {0, 3600}},
    {"initProjectileSpeed", &Weapon::initProjectileSpeed, nullptr, {0, 1000}},
    {"initEffectiveRange", &Weapon::initEffectiveRange, nullptr, {0, 1000}},
    {"initDamage", &Weapon::initDamage, nullptr, {0, 1e6}},
    {"initPiercing", nullptr, &Weapon::initPiercing, {0, 1000}},
    {"initRecoil", &Weapon::initRecoil, nullptr, {0, 1000}},
    {"initRecoilNormalizeSpeed", &Weapon::initRecoilNormalizeSpeed, nullptr, {0, 1000}},
    {"initKnockbackPower", &Weapon::initKnockbackPower, nullptr, {-1e5, 1e5}},
};
constexpr size_t kGunFieldCount = std::size(kGunFields);
constexpr Range kSpeedRange{0, 1000};

// to_chars writes the shortest text that reads back as the same float, with a point in every
// locale. A value in range that nobody touched thus passes through the panel unchanged; 32
// characters are enough for any float.
std::string NumberText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
// The decimal number typed into a field, kept to `r`; false for an empty or unreadable text.
bool ParseNumber(std::string text, Range r, float& out) {
  // A decimal comma is accepted: "1,5" becomes 1.5. from_chars takes no leading plus sign, so that
  // is stepped over.
  std::replace(text.begin(), text.end(), ',', '.');
  size_t from = (!text.empty() && text[0] == '+') ? 1 : 0;
  float v = 0;
  auto res = std::from_chars(text.data() + from, text.data() + text.size(), v);
  // The text must be a number to its last character: "12a" and "1.5.2" are refused, and so are
  // infinity and NaN. `out` is then left alone, which Confirm relies on for the speeds.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  // A value out of range is moved to the nearest limit, not refused: 2000 for a field ending at
  // 1000 gives 1000.
  out = std::clamp(v, static_cast<float>(r.min), static_cast<float>(r.max));
  return true;
}
// The panel works on the first gun the scene lists; other guns are not changed.
Weapon* FirstGun(const Scene& scene) {
  auto guns = scene.FindObjectsOfType<Weapon>(true);
  return guns.empty() ? nullptr : guns.front();
}
}  // namespace

// Built once, from the table and then the two speeds, so labels, inputs and lookups share one
// order.
const std::vector<std::string>& VariableMenu::FieldNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const GunField& f : kGunFields) n.emplace_back(f.name);
    n.emplace_back("walkSpeed");
    n.emplace_back("runSpeed");
    return n;
  }();
  return names;
}

void VariableMenu::Tune(Tuner&) {}

// A testing aid: nothing it does may reach a run's state hash.
void VariableMenu::Awake() { gameObject().SetShowOnly(true); }
void VariableMenu::Start() {}

void VariableMenu::Update() {
  if (!rf::Input::GetKeyDown(Key::Debug3)) return;
  if (isOpen())
    Close();
  else
    Open();
}

bool VariableMenu::isOpen() const { return panel_ && panel_->activeSelf(); }

// Before the first Open there are no inputs, and the result is null, as it is for an unknown name.
gui::InputField* VariableMenu::Field(const std::string& name) const {
  const auto& names = FieldNames();
  for (size_t i = 0; i < names.size() && i < inputs_.size(); ++i)
    if (names[i] == name) return inputs_[i].get();
  return nullptr;
}

// Two columns of labelled inputs on a dark panel, with Apply and Close under them.
void VariableMenu::Build() {
  gameObject().SetShowOnly(true);
  GameObject* canvas = gui::MakeCanvas(scene(), "Variable Menu", {1280, 720}, 100);
  canvas->SetParent(&gameObject(), false);
  GameObject* panel = gui::AddPanel(canvas, "Variable Panel", {gui::Anchor::Center, {0, 0}, {1040, 660}});
  panel->AddComponent<gui::FocusScope>()->defaultSelected = "Apply";
  gui::AddLabel(panel, "Title", texts::Get("ui.tuning.title"), {gui::Anchor::Top, {0, 16}, {900, 36}}, 26);
  const auto& names = FieldNames();
  inputs_.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    // Eight rows to a column: index 9 gets x = 20 and y = 64 + 62 = 126. The 16 fields fill both
    // columns, and a seventeenth would land on top of index 8.
    float x = i < 8 ? -500 : 20, y = 64 + static_cast<float>(i % 8) * 62;
    gui::AddLabel(panel, names[i] + " Label", names[i], {gui::Anchor::Top, {x + 130, y + 25}, {260, 40}}, 19,
                  gui::Align::Right);
    auto* input = gui::AddInputField(panel, names[i], "", {gui::Anchor::Top, {x + 370, y + 25}, {200, 46}});
    input->contentType = gui::ContentType::DecimalNumber;
    inputs_.emplace_back(input);
  }
  auto* apply =
      gui::AddButton(panel, "Apply", texts::Get("ui.tuning.apply"), {gui::Anchor::Bottom, {-110, -24}, {200, 56}});
  apply->onClick.Add(this, [this] { Confirm(); });
  auto* close = gui::AddButton(panel, "Close", texts::Get("ui.close"), {gui::Anchor::Bottom, {110, -24}, {200, 56}});
  close->onClick.Add(this, [this] { Close(); });
  // What is kept is the canvas, not the panel in it, so opening and closing switch the whole tree.
  panel_ = Ref<GameObject>(canvas);
}

// The objects are made at the first opening and used again after that. The fields are filled from
// the gun and the player each time, so edits that were not applied are replaced by the current
// values.
void VariableMenu::Open() {
  if (!panel_) Build();
  if (Weapon* gun = FirstGun(scene()))
    for (size_t i = 0; i < kGunFieldCount; ++i) {
      const GunField& f = kGunFields[i];
      float v = f.real ? gun->*f.real : static_cast<float>(gun->*f.whole);
      inputs_[i]->SetTextWithoutNotify(NumberText(v));
    }
  if (Player* player = scene().FindObjectOfType<Player>(true)) {
    inputs_[kGunFieldCount]->SetTextWithoutNotify(NumberText(player->currentWalkSpeed));
    inputs_[kGunFieldCount + 1]->SetTextWithoutNotify(NumberText(player->currentRunSpeed));
  }
  panel_->SetActive(true);
  // Stops the game while values are typed; Close sets it going again.
  Time::SetTimeScale(0);
}

void VariableMenu::Close() {
  if (GameObject* p = panel_.get()) p->SetActive(false);
  Time::SetTimeScale(1);
}

// Applies what can be read and then closes. Without a gun or a player that part is skipped.
void VariableMenu::Confirm() {
  if (!panel_) return;
  auto text = [this](size_t i) { return inputs_[i] ? inputs_[i]->text() : std::string(); };
  if (Weapon* gun = FirstGun(scene())) {
    for (size_t i = 0; i < kGunFieldCount; ++i) {
      const GunField& f = kGunFields[i];
      float v = 0;
      if (!ParseNumber(text(i), f.range, v)) continue;  // an unreadable field keeps its value
      if (f.real)
        gun->*f.real = v;
      else
        gun->*f.whole = static_cast<int>(std::lround(v));
    }
    // Called once after all the fields are written, so the gun sets itself up from the complete
    // set and not from a mixture.
    gun->InitializeVariables();
  }
  if (Player* player = scene().FindObjectOfType<Player>(true)) {
    // The current speeds are the starting values, so a field that cannot be read hands the same
    // speed back to SetMoveSpeed.
    float walk = player->currentWalkSpeed, run = player->currentRunSpeed;
    ParseNumber(text(kGunFieldCount), kSpeedRange, walk);
    ParseNumber(text(kGunFieldCount + 1), kSpeedRange, run);
    player->SetMoveSpeed(walk, run);
  }
  Close();
}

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
