#pragma once
// Reads SDL's events into InputState: the key table, the mouse as pointer
// and aim, fingers, game controllers (hot-plugged) and focus. Internal to
// the window backend.
#include <SDL.h>

#include <array>
#include <map>
#include <vector>

#include "platform/input.h"

namespace rf::sdl {

// The one table of keyboard bindings: a key may serve several roles and a
// role may have several keys. A binding may ask for Shift held or not.
enum class ShiftRule : uint8_t { Any, Without, With };
struct KeyBinding {
  SDL_Scancode code;
  Key key;
  ShiftRule shift = ShiftRule::Any;
};
const std::vector<KeyBinding>& KeyTable();

struct ButtonBinding {
  SDL_GameControllerButton button;
  Key key;
};
const std::vector<ButtonBinding>& GamepadTable();

class DeviceInput {
 public:
  DeviceInput();
  ~DeviceInput();

  // Starts a frame: clears the edges, drops fingers that ended last frame.
  void BeginFrame(InputState& in);
  // What an event means. Returns false for a quit request.
  bool Handle(const SDL_Event& e, InputState& in, SDL_Window* window);
  // Derives keys, sticks and the pointer's meaning after the frame's events.
  void EndFrame(InputState& in);

  // Window points to drawable pixels.
  void SetPixelScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void SetDrawableSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  // Lets go of everything (focus lost).
  void ReleaseAll();
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  void SetTouch(int64_t id, Vec2 p, Touch::Phase phase, InputState& in);
  void KeyDown(const SDL_KeyboardEvent& key);
  void Mouse(const SDL_Event& e, InputState& in);

  std::array<bool, SDL_NUM_SCANCODES> down_{};
  std::array<bool, SDL_NUM_SCANCODES> tapped_{};  // went down this frame
  // Keys that went to a text field: they stay out of the roles until let go
  // (the Enter that ends the typing is no Confirm once the field lets go).
  std::array<bool, SDL_NUM_SCANCODES> typing_{};
  bool mouseLeft_ = false, mouseTapped_ = false;
  bool mouseOnUi_ = false;      // the held press began on a widget
  bool mouseAiming_ = false;    // the mouse moved last (rather than a stick)
  bool mouseIsFinger_ = false;  // SDL_MOUSE_TOUCH_EVENTS: the mouse already comes as a finger
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  float scaleX_ = 1, scaleY_ = 1;
  int width_ = 1280, height_ = 720;
};

}  // namespace rf::sdl
