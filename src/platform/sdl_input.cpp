/*
 * Turns SDL events and polled controllers into the game's InputState, with typed text and wheel
 * going to InputExtra. Each frame has a fixed order: BeginFrame clears what lasts one frame,
 * Handle takes the events as they come, and EndFrame combines keys, buttons, sticks and mouse into
 * roles, pointer edges and the aim stick. In between, down_ tells what is held now and tapped_
 * what went down this frame, so a press that ends before EndFrame is still seen. Touches skip that
 * last step and go straight into the InputState.
 */
#include "platform/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/input_extra.h"
#include "platform/log.h"

namespace rf::sdl {

// Codes may share a role and one code may serve several: Escape gives both Pause and Back, as
// EndFrame walks every row.
const std::vector<KeyBinding>& KeyTable() {
  static const std::vector<KeyBinding> table = {
      {SDL_SCANCODE_W, Key::MoveUp},
      {SDL_SCANCODE_UP, Key::MoveUp},
      {SDL_SCANCODE_S, Key::MoveDown},
      {SDL_SCANCODE_DOWN, Key::MoveDown},
      {SDL_SCANCODE_A, Key::MoveLeft},
      {SDL_SCANCODE_LEFT, Key::MoveLeft},
      {SDL_SCANCODE_D, Key::MoveRight},
      {SDL_SCANCODE_RIGHT, Key::MoveRight},
      {SDL_SCANCODE_SPACE, Key::Dash},
      {SDL_SCANCODE_R, Key::Reload},
      {SDL_SCANCODE_ESCAPE, Key::Pause},
      {SDL_SCANCODE_ESCAPE, Key::Back},
      {SDL_SCANCODE_AC_BACK, Key::Pause},
      {SDL_SCANCODE_AC_BACK, Key::Back},
      {SDL_SCANCODE_RETURN, Key::Confirm},
      {SDL_SCANCODE_KP_ENTER, Key::Confirm},
      {SDL_SCANCODE_1, Key::Choice1},
      {SDL_SCANCODE_KP_1, Key::Choice1},
      {SDL_SCANCODE_2, Key::Choice2},
      {SDL_SCANCODE_KP_2, Key::Choice2},
      {SDL_SCANCODE_3, Key::Choice3},
      {SDL_SCANCODE_KP_3, Key::Choice3},
      {SDL_SCANCODE_4, Key::Choice4},
      {SDL_SCANCODE_KP_4, Key::Choice4},
      {SDL_SCANCODE_F1, Key::Debug1},
      {SDL_SCANCODE_F2, Key::Debug2},
      {SDL_SCANCODE_F3, Key::Debug3},
      {SDL_SCANCODE_T, Key::AutoAimToggle},
      {SDL_SCANCODE_TAB, Key::FocusNext, ShiftRule::Without},
      {SDL_SCANCODE_TAB, Key::FocusPrevious, ShiftRule::With},
  };
  return table;
}

const std::vector<ButtonBinding>& GamepadTable() {
  static const std::vector<ButtonBinding> table = {
      {SDL_CONTROLLER_BUTTON_A, Key::Dash},
      {SDL_CONTROLLER_BUTTON_A, Key::Confirm},
      {SDL_CONTROLLER_BUTTON_B, Key::Back},
      {SDL_CONTROLLER_BUTTON_X, Key::Reload},
      {SDL_CONTROLLER_BUTTON_Y, Key::AutoAimToggle},
      {SDL_CONTROLLER_BUTTON_START, Key::Pause},
      {SDL_CONTROLLER_BUTTON_BACK, Key::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::MoveUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::MoveDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::MoveLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::MoveRight},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::FocusNext},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::FocusPrevious},
  };
  return table;
}

namespace {
// Keys that type text: not game keys while a text field has the focus.
bool Types(SDL_Scancode c) {
  // The ranges rely on SDL's scancode order: letters, then 1 to 9, then 0, and on the keypad
  // likewise 1 to 9, then 0.
  return (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_0) || c == SDL_SCANCODE_SPACE ||
         (c >= SDL_SCANCODE_KP_1 && c <= SDL_SCANCODE_KP_0) || c == SDL_SCANCODE_RETURN || c == SDL_SCANCODE_KP_ENTER;
}

Vec2 Stick(SDL_GameController* c, SDL_GameControllerAxis ax, SDL_GameControllerAxis ay) {
  Vec2 v{SDL_GameControllerGetAxis(c, ax) / 32767.0f, -SDL_GameControllerGetAxis(c, ay) / 32767.0f};
  constexpr float dead = 0.18f;
  float len = v.Length();
  if (len < dead) return {};
  // Strength grows from 0 at the edge of the dead zone instead of jumping to 0.18: a push of 0.59
  // gives (0.59 - 0.18) / 0.82 = 0.5. Dividing by len keeps the direction.
  float k = std::min(1.0f, (len - dead) / (1 - dead));
  return v * (k / len);
}

int64_t FingerId(SDL_TouchID touch, SDL_FingerID finger) {
  // Finger ids are told apart per touch device, so both ids go into the key; clearing the top bit
  // keeps it from being negative.
  uint64_t h = static_cast<uint64_t>(touch) * 0x9e3779b97f4a7c15ULL ^ static_cast<uint64_t>(finger);
  return static_cast<int64_t>(h & 0x7fffffffffffffffULL);
}
}  // namespace

// With this hint on, SDL reports the mouse as touches too, so mouse events are then ignored and a
// click does not count twice. It is read once, so it must be set before this object is made.
DeviceInput::DeviceInput() { mouseIsFinger_ = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE); }

DeviceInput::~DeviceInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void DeviceInput::BeginFrame(InputState& in) {
  in.BeginFrame();
  InputExtra::BeginFrame();
  tapped_.fill(false);
  mouseTapped_ = false;
  // Ended touches have been visible for the rest of their frame and go now. This must come before
  // the loop below, which would turn them into Stationary ones.
  std::erase_if(in.touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (auto& t : in.touches) t.phase = Touch::Phase::Stationary;
}

void DeviceInput::ReleaseAll() {
  down_.fill(false);
  typing_.fill(false);
  mouseLeft_ = false;
  mouseOnUi_ = false;
}

void DeviceInput::OpenController(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* c = SDL_GameControllerOpen(index);
  if (!c) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // Opening a controller again gives the same handle with one more reference, so this close gives
  // back just that one and leaves the first in use.
  if (controllers_.count(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  controllers_[id] = c;
  const char* name = SDL_GameControllerName(c);
  log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void DeviceInput::CloseController(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  log::Info("game controller disconnected");
}

void DeviceInput::SetTouch(int64_t id, Vec2 p, Touch::Phase phase, InputState& in) {
  auto it = std::find_if(in.touches.begin(), in.touches.end(), [id](const Touch& t) { return t.id == id; });
  if (it == in.touches.end()) {
    in.touches.push_back({id, p, phase == Touch::Phase::Ended ? Touch::Phase::Ended : Touch::Phase::Began});
    return;
  }
  // A motion in the same frame as the touch-down moves the point but leaves Began, so the start is
  // still seen.
  it->screen = p;
  if (phase == Touch::Phase::Began)
    it->phase = Touch::Phase::Began;
  else if (phase == Touch::Phase::Ended)
    it->phase = Touch::Phase::Ended;
  else if (it->phase != Touch::Phase::Began)
    it->phase = Touch::Phase::Moved;
}

// A key going down: text editing keys, the full-screen toggle, or a key the
// roles read at the frame's end.
void DeviceInput::KeyDown(const SDL_KeyboardEvent& key) {
  SDL_Scancode sc = key.keysym.scancode;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (InputExtra::textWanted()) {
    // Key repeats count here, so holding Backspace keeps adding to the count, while a held Enter
    // submits once.
    if (sc == SDL_SCANCODE_BACKSPACE) ++InputExtra::Current().backspaces;
    if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && !key.repeat) InputExtra::Current().submit = true;
  }
  if (key.repeat) return;
  if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
    // Returning here keeps Alt+Enter out of down_ and tapped_, so it does not act as Confirm as
    // well.
    Display::SetFullScreen(!Display::fullScreen());
    return;
  }
  if (sc >= 0 && sc < SDL_NUM_SCANCODES) {
    down_[sc] = true;
    tapped_[sc] = true;
  }
}

// The real mouse (not a finger SDL dresses up as one): the pointer and its left button.
void DeviceInput::Mouse(const SDL_Event& e, InputState& in) {
  auto fromMouse = [](Uint32 which) { return which == SDL_TOUCH_MOUSEID; };
  if (e.type == SDL_MOUSEMOTION) {
    if (fromMouse(e.motion.which) || mouseIsFinger_) return;
    in.pointerScreen = {e.motion.x * scaleX_, e.motion.y * scaleY_};
    in.pointerPresent = true;
    mouseAiming_ = true;
    return;
  }
  if (fromMouse(e.button.which) || mouseIsFinger_ || e.button.button != SDL_BUTTON_LEFT) return;
  in.pointerScreen = {e.button.x * scaleX_, e.button.y * scaleY_};
  if (e.type == SDL_MOUSEBUTTONUP) {
    mouseLeft_ = false;
    return;
  }
  in.pointerPresent = true;
  mouseLeft_ = true;
  mouseTapped_ = true;
  mouseAiming_ = true;
  // Judged at the press and kept until EndFrame finds the button up, so a drag that began on the
  // interface does not fire when it leaves it.
  mouseOnUi_ = Engine::HasCurrent() && gui::HitTest(Engine::Current(), in.pointerScreen) != nullptr;
}

bool DeviceInput::Handle(const SDL_Event& e, InputState& in, SDL_Window*) {
  auto fromMouse = [](Uint32 which) { return which == SDL_TOUCH_MOUSEID; };
  switch (e.type) {
    case SDL_QUIT:
      in.quitRequested = true;
      return false;
    case SDL_KEYDOWN:
      KeyDown(e.key);
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES) down_[e.key.keysym.scancode] = false;
      break;
    case SDL_TEXTINPUT:
      if (InputExtra::textWanted()) InputExtra::Current().typed += e.text.text;
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Mouse(e, in);
      break;
    case SDL_MOUSEWHEEL:
      if (fromMouse(e.wheel.which)) break;
      InputExtra::Current().wheel += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Touch::Phase ph = e.type == SDL_FINGERDOWN ? Touch::Phase::Began
                        : e.type == SDL_FINGERUP ? Touch::Phase::Ended
                                                 : Touch::Phase::Moved;
      SetTouch(FingerId(e.tfinger.touchId, e.tfinger.fingerId),
               {e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)}, ph, in);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, but on removal it is an instance id, so controllers_ is
      // keyed by the latter.
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_ENTER && !mouseIsFinger_) in.pointerPresent = true;
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) in.pointerPresent = false;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        in.focusLost = true;
        // Keys and the mouse button are let go here, so EndFrame sees their release even if no
        // event for it comes.
        ReleaseAll();
        for (auto& t : in.touches) t.phase = Touch::Phase::Ended;
      }
      break;
    default:
      break;
  }
  return true;
}

void DeviceInput::EndFrame(InputState& in) {
  std::array<bool, kKeyCount> held{}, tapped{};
  bool texting = InputExtra::textWanted();
  bool shift = down_[SDL_SCANCODE_LSHIFT] || down_[SDL_SCANCODE_RSHIFT];
  for (auto& b : KeyTable()) {
    // A typing key held while a field has the focus stays marked until it is let go, so an Enter
    // still down after the field closes does not act as Confirm.
    if (texting && Types(b.code) && down_[b.code])
      typing_[b.code] = true;
    else if (!down_[b.code])
      typing_[b.code] = false;
    if (typing_[b.code] || (texting && Types(b.code))) continue;
    if ((b.shift == ShiftRule::With && !shift) || (b.shift == ShiftRule::Without && shift)) continue;
    size_t k = static_cast<size_t>(b.key);
    held[k] = held[k] || down_[b.code];
    tapped[k] = tapped[k] || tapped_[b.code];
  }
  Vec2 move, aim;
  bool trigger = false;
  for (auto& [id, c] : controllers_) {
    for (auto& b : GamepadTable())
      if (SDL_GameControllerGetButton(c, b.button)) held[static_cast<size_t>(b.key)] = true;
    // Stick gives exactly zero inside the dead zone, so a resting controller passes the turn to
    // the next one.
    if (move.SqrLength() == 0) move = Stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    if (aim.SqrLength() == 0) aim = Stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    trigger = trigger || SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16000;
  }
  bool mouseFire = !mouseIsFinger_ && !mouseOnUi_;
  size_t fire = static_cast<size_t>(Key::Fire);
  held[fire] = held[fire] || (mouseLeft_ && mouseFire) || trigger;
  tapped[fire] = tapped[fire] || (mouseTapped_ && mouseFire);
  for (size_t k = 0; k < kKeyCount; ++k) {
    bool was = in.held[k];
    in.held[k] = held[k];
    // A key tapped and let go within one frame has held false but tapped true, so it counts as
    // both pressed and released in that frame.
    in.pressed[k] = (held[k] && !was) || tapped[k];
    in.released[k] = (!held[k] && was) || (tapped[k] && !held[k]);
  }

  bool wasHeld = in.pointerHeld;
  in.pointerHeld = mouseLeft_;
  in.pointerPressed = mouseTapped_;
  in.pointerReleased = (wasHeld && !mouseLeft_) || (mouseTapped_ && !mouseLeft_);
  // Cleared after mouseFire was worked out, so a quick click on the interface does not fire
  // either.
  if (!mouseLeft_) mouseOnUi_ = false;

  in.moveStick = move;
  in.hasGamepad = !controllers_.empty();
  if (aim.SqrLength() > 0) {
    // Moving the stick takes the aim from the mouse, which gets it back when it next moves or
    // clicks.
    mouseAiming_ = false;
    in.aimStick = aim;
  } else if (mouseAiming_ && in.pointerPresent && !mouseIsFinger_) {
    // The mouse aims from the aim origin towards the pointer: half a stick
    // while hovering, a full one while the button is held (so "deflected
    // past the shooting range" means "firing").
    Vec2 origin = InputExtra::aimOrigin();
    // A negative coordinate in the origin falls back to the middle of the screen.
    if (origin.x < 0 || origin.y < 0) origin = {width_ * 0.5f, height_ * 0.5f};
    Vec2 d = in.pointerScreen - origin;
    // Screen y grows downwards and stick y upwards: with the origin at (640, 360) and the pointer
    // at (640, 260), d is (0, -100) and dir is (0, 1).
    Vec2 dir = Vec2{d.x, -d.y}.Normalized();
    in.aimStick = dir * (mouseLeft_ && mouseFire ? 1.0f : 0.5f);
  } else {
    in.aimStick = {};
  }
}

}  // namespace rf::sdl
