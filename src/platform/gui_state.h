#pragma once
// What the widget toolkit remembers from frame to frame for one engine: the
// canvases that are on, the pointers that widgets hold, and which widget is
// hovered, has the keyboard focus or lies over everything. The engine owns
// one (Engine::ui()), so it goes with the engine and its scenes; only the
// toolkit (gui.cpp) reads and writes it.
#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/vec2.h"

namespace rf::gui {

class Canvas;
class FocusScope;
class Widget;

struct UiState {
  // A pointer that went down on a widget and belongs to it until it goes up.
  struct Capture {
    int64_t id;
    Ref<Widget> widget;
    Vec2 press, last;
  };

  std::vector<Canvas*> canvases;  // enabled, in the order they were enabled
  std::vector<Capture> captures;
  Ref<Widget> hovered;
  Ref<Widget> focused;
  Ref<Widget> overlay;
  std::vector<int64_t> touchesSeen;  // fingers that were down at the last dispatch

  // Key focus (gui_focus.h).
  std::vector<FocusScope*> scopes;  // enabled, in the order they were enabled
  Ref<FocusScope> front;            // the scope that took the keys at the last dispatch
  Ref<Widget> keyFocus;
  bool focusSet = false;   // keyFocus was given a widget (it may have gone since)
  Ref<Widget> keyPressed;  // the widget Confirm went down on, while it is held
  Vec2 keyFocusAt;         // the focused widget's centre (pixels) when last seen
  unsigned scopesShown = 0;
  bool markShown = false;
  Vec2 lastPointer;  // where the mouse was at the last dispatch
  bool pointerSeen = false;
  // Repeats of a held direction (a key or the stick): which one, and when it moves again (real seconds).
  int heldDirection = -1;
  double repeatAt = 0;
  std::uint32_t keysUsed = 0;       // bit per Key, this dispatch
  std::vector<Widget*> focusables;  // a buffer for the frontmost scope's widgets
};

}  // namespace rf::gui
