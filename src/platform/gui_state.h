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
};

}  // namespace rf::gui
