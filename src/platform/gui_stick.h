#pragma once
// The on-screen stick. A pointer (a finger, or the mouse) that goes down on
// the stick drives it until it goes up:
//   InputDirection = (pointer - centre) / (half the stick's size), per axis,
//   shortened to length 1 when longer, with y pointing up (as in the world);
//   the zero vector once the pointer is released.
// The handle is drawn at centre + InputDirection x half the size (y flipped
// back to the screen) and goes back to the centre on release. Each stick
// follows its own pointer, so two fingers work two sticks.
//
// Without a pointer on it, a stick can follow a device: `deviceFeed` Move
// takes InputState::moveStick (the gamepad's left stick), Aim takes
// InputState::aimStick (the right stick, or the mouse on a desktop).
#include "platform/gui.h"
#include "platform/theme.h"

namespace rf::gui {

enum class StickFeed : uint8_t { None, Move, Aim };

class Joystick : public Widget {
  RF_COMPONENT(Joystick)
 public:
  StickFeed deviceFeed = StickFeed::None;
  Color baseColor = CurrentTheme().panel.WithAlpha(0.45f);
  Color ringColor = CurrentTheme().textDim.WithAlpha(0.5f);
  Color handleColor = CurrentTheme().accent.WithAlpha(0.85f);
  float handleRatio = 0.45f;  // handle radius over the stick's radius

  Vec2 InputDirection;

  // The handle's offset from the centre in canvas units (screen axes).
  Vec2 HandleOffset() const;
  bool held() const { return pressed_; }

  void Tune(Tuner& t) override;
  void Update() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnPointerCancel() override;
  void OnDisable() override;
  void Paint(Painter& p, const PaintContext& c) override;

 private:
  void Follow(Vec2 screen);
};

}  // namespace rf::gui
