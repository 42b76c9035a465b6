#pragma once
// A mouse click on a widget as a player makes it: the screen laid out, the
// pointer pressed over the widget's middle in one frame and let go in the
// next, then a frame for what the release started.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/screen.h"
#include "support/frame_steps.h"

namespace rf::testing_support {

inline void MouseClick(Engine& engine, GameObject* o) {
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gui::Widget>();
  ASSERT_NE(w, nullptr) << o->name();
  gui::LayoutAll(engine, Screen::width(), Screen::height());
  InputState& in = engine.input();
  in.pointerScreen = w->screenRect().center();
  in.pointerPresent = in.pointerHeld = in.pointerPressed = true;
  Step(engine);
  in.pointerPressed = in.pointerHeld = false;
  in.pointerReleased = true;
  Step(engine);
  in.pointerReleased = false;
  Step(engine);
}

}  // namespace rf::testing_support
