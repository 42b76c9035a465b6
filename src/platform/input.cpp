/*
 * Turns keys into names and gives game code one shared input state, with a fallback so that
 * Current works before SetCurrent or after it is given null.
 */
#include "platform/input.h"

namespace rf {

const char* KeyName(Key k) {
  static const char* names[] = {"MoveUp", "MoveDown", "MoveLeft", "MoveRight",     "Dash",
                                "Reload", "Pause",    "Fire",     "AutoAimToggle", "Confirm",
                                "Back",   "Choice1",  "Choice2",  "Choice3",       "Choice4",
                                "Debug1", "Debug2",   "Debug3",   "FocusNext",     "FocusPrevious"};
  // Checks only the count: a new Key needs its name at the same position.
  static_assert(sizeof(names) / sizeof(names[0]) == kKeyCount);
  size_t i = static_cast<size_t>(k);
  return i < kKeyCount ? names[i] : "?";
}

namespace Input {
namespace {
InputState fallback;
InputState* current = nullptr;
}  // namespace
InputState& Current() { return current ? *current : fallback; }
void SetCurrent(InputState* state) { current = state; }
}  // namespace Input

}  // namespace rf
