/*
 * Builds the on-screen controls once in Awake, then turns them into values that callers poll.
 * Update watches for the first touch and shows the canvas, after which it does nothing more. The
 * aiming mode decides which of the two controls sharing the bottom-right corner is active, and the
 * held queries ignore whichever is inactive.
 */
#include "player/player_controls.h"

#include "common/texts.h"
#include "platform/gui_builder.h"
#include "platform/gui_stick.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace rf {

void PlayerControls::Awake() {
  GameObject* c = gui::MakeCanvas(scene(), "Player Controls", {1280, 720}, 5);
  canvas = c;
  moveJoystick = gui::AddJoystick(c, "Move Stick", {gui::Anchor::BottomLeft, {40, -40}, {200, 200}});
  shootJoystick = gui::AddJoystick(c, "Aim Stick", {gui::Anchor::BottomRight, {-40, -40}, {200, 200}});
  auto* fire =
      gui::AddHoldButton(c, "Auto Fire", texts::Get("hud.fire"), {gui::Anchor::BottomRight, {-60, -60}, {150, 150}});
  // Half of the 150-unit side, so the square button is drawn as a circle; the radii below follow
  // the same rule.
  fire->cornerRadius = 75;
  autoFireButton = fire;
  dashButton = gui::AddButton(c, "Dash", texts::Get("hud.dash"), {gui::Anchor::BottomRight, {-270, -60}, {110, 110}});
  dashButton->cornerRadius = 55;
  reloadButton = gui::AddButton(c, "Reload", "R", {gui::Anchor::BottomRight, {-270, -190}, {80, 80}});
  reloadButton->cornerRadius = 40;
  SetAimingMode(false);
  c->SetActive(false);
}

void PlayerControls::SetAimingMode(bool autoAim) {
  autoAim_ = autoAim;
  if (shootJoystick) shootJoystick->gameObject().SetActive(!autoAim);
  if (autoFireButton) autoFireButton->gameObject().SetActive(autoAim);
}

void PlayerControls::Update() {
  // touchSeen latches, so the canvas is shown once and stays up when the fingers lift.
  if (!touchSeen && !Input::Current().touches.empty()) {
    touchSeen = true;
    if (canvas) canvas->SetActive(true);
    SetAimingMode(autoAim_);
  }
}

bool PlayerControls::MoveStickHeld() const {
  return moveJoystick && moveJoystick->isActiveAndEnabled() && moveJoystick->held();
}
bool PlayerControls::AimStickHeld() const {
  return shootJoystick && shootJoystick->isActiveAndEnabled() && shootJoystick->held();
}
// Zero also comes from a released or hidden stick, so ask MoveStickHeld to tell that from a
// centred one.
Vec2 PlayerControls::MoveInput() const { return MoveStickHeld() ? moveJoystick->InputDirection : Vec2{}; }
Vec2 PlayerControls::AimInput() const { return AimStickHeld() ? shootJoystick->InputDirection : Vec2{}; }
bool PlayerControls::AutoFireHeld() const {
  return autoFireButton && autoFireButton->isActiveAndEnabled() && autoFireButton->PointerDown;
}

}  // namespace rf
