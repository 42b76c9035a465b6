#pragma once
// Device input beyond InputState: typed text for text fields, the scroll
// wheel, and where the mouse aims from. Filled by the window backend each
// frame (empty without a window).
#include <string>

#include "platform/vec2.h"

namespace rf::InputExtra {

struct Frame {
  std::string typed;    // UTF-8 text typed this frame
  int backspaces = 0;   // erase presses this frame (key repeat included)
  bool submit = false;  // Enter went down this frame
  float wheel = 0;      // scroll wheel this frame, positive away from the user
};
Frame& Current();
// Backend side: clears the frame's text and wheel.
void BeginFrame();

// A text field asks for typed text (the phone shows its keyboard) while it
// has the focus. Keys bound to game actions are not reported while text is wanted.
void WantText(bool on);
bool textWanted();

// Screen point (pixels) the mouse aims from: the aim stick points from here
// to the pointer. Negative: the screen's centre. The player's code can set
// its own screen position here each frame.
void SetAimOrigin(Vec2 screen);
Vec2 aimOrigin();

}  // namespace rf::InputExtra
