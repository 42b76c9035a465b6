#pragma once
// What the player is doing this frame, in one plain struct: filled by the
// window backend from the devices, by the bot, or by a replay journal, and
// read by game code. Keys are named by their role, so rebinding changes one
// table in the backend.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vec2.h"

namespace rf {

enum class Key : uint8_t {
  MoveUp,
  MoveDown,
  MoveLeft,
  MoveRight,
  Dash,
  Reload,
  Pause,
  Fire,
  AutoAimToggle,
  Confirm,
  Back,
  Choice1,
  Choice2,
  Choice3,
  Choice4,
  Debug1,
  Debug2,
  Debug3,
  // New roles go last: replay journals store the keys as bits in this order.
  FocusNext,      // Tab: the next widget of a menu
  FocusPrevious,  // Shift+Tab
  Count
};
constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
const char* KeyName(Key k);

struct Touch {
  int64_t id = 0;
  Vec2 screen;  // pixels, origin top-left
  enum class Phase : uint8_t { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

struct InputState {
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> pressed{};   // went down this frame
  std::array<bool, kKeyCount> released{};  // went up this frame

  // Analogue sticks (gamepad, or the on-screen sticks), each at most length 1.
  Vec2 moveStick;
  Vec2 aimStick;
  bool hasGamepad = false;

  // Pointer (mouse) in screen pixels and whether it is over the window.
  Vec2 pointerScreen;
  bool pointerPresent = false;
  bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
  std::vector<Touch> touches;

  // The window lost focus this frame (the game pauses).
  bool focusLost = false;
  bool quitRequested = false;

  bool Held(Key k) const { return held[static_cast<size_t>(k)]; }
  bool Pressed(Key k) const { return pressed[static_cast<size_t>(k)]; }
  bool Released(Key k) const { return released[static_cast<size_t>(k)]; }
  // Sets a key's state for this frame, deriving pressed and released from the last one.
  void SetKey(Key k, bool down) {
    size_t i = static_cast<size_t>(k);
    pressed[i] = down && !held[i];
    released[i] = !down && held[i];
    held[i] = down;
  }
  // Clears the one-frame edges (at the start of a frame, before devices are read).
  void BeginFrame() {
    pressed.fill(false);
    released.fill(false);
    pointerPressed = pointerReleased = false;
    focusLost = false;
  }
};

// The input of the running game.
namespace Input {
InputState& Current();
void SetCurrent(InputState* state);
inline bool GetKey(Key k) { return Current().Held(k); }
inline bool GetKeyDown(Key k) { return Current().Pressed(k); }
inline bool GetKeyUp(Key k) { return Current().Released(k); }
}  // namespace Input

}  // namespace rf
