#pragma once
// The player's on-screen controls for touch screens: the move stick, the aim
// stick (manual aim), the hold-to-fire button (auto-aim), and the dash and
// reload buttons. Made by the player at start on a canvas of their own
// ("Player Controls"), hidden until the first touch, since on a desktop the
// mouse, the keyboard and the gamepad do their work.
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {
namespace gui {
class Joystick;
class HoldButton;
class Button;
}  // namespace gui

class PlayerControls : public Component {
  RF_COMPONENT(PlayerControls)
 public:
  Ref<gui::Joystick> moveJoystick, shootJoystick;
  Ref<gui::HoldButton> autoFireButton;
  Ref<gui::Button> dashButton, reloadButton;
  Ref<GameObject> canvas;
  bool touchSeen = false;

  // Aim stick in manual mode, fire button in auto-aim mode.
  void SetAimingMode(bool autoAim);
  // Whether a finger is on the move or aim stick (then it, not the devices, steers).
  bool MoveStickHeld() const;
  bool AimStickHeld() const;
  Vec2 MoveInput() const;
  Vec2 AimInput() const;
  bool AutoFireHeld() const;

  void Awake() override;
  void Update() override;

 private:
  bool autoAim_ = false;
};

}  // namespace rf
