#pragma once
// The widget toolkit on a real engine and scene with one canvas, driven
// through InputState as the backend fills it (the window tests push real SDL
// events): the mouse, fingers and keys, one frame at a time.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/input_extra.h"
#include "platform/screen.h"

namespace rf::testing_gui {

class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    engine = std::make_unique<Engine>(1);
    engine->RegisterScene("UI", [](Scene&) {});
    engine->LoadScene("UI");
    canvas = gui::MakeCanvas(engine->activeScene(), "Canvas");
  }
  void TearDown() override {
    engine.reset();
    InputExtra::BeginFrame();
    InputExtra::WantText(false);
  }

  InputState& in() { return engine->input(); }
  void Frame() { engine->Frame(1.0 / 60.0); }
  void Layout() { gui::LayoutAll(*engine, Screen::width(), Screen::height()); }
  Vec2 Centre(gui::Widget* w) {
    Layout();
    return w->screenRect().center();
  }

  // The mouse.
  void Down(Vec2 p) {
    in().BeginFrame();
    in().pointerScreen = p;
    in().pointerPresent = in().pointerHeld = in().pointerPressed = true;
    Frame();
  }
  void Move(Vec2 p) {
    in().BeginFrame();
    in().pointerScreen = p;
    Frame();
  }
  void Up(Vec2 p) {
    in().BeginFrame();
    in().pointerScreen = p;
    in().pointerHeld = false;
    in().pointerReleased = true;
    Frame();
  }
  void Click(Vec2 p) {
    Down(p);
    Up(p);
  }
  // Fingers: one frame with these touches.
  void Touches(std::vector<Touch> t) {
    in().BeginFrame();
    in().touches = std::move(t);
    Frame();
  }
  void Key(rf::Key k, bool down) {
    in().BeginFrame();
    in().SetKey(k, down);
    Frame();
  }

  std::unique_ptr<Engine> engine;
  GameObject* canvas = nullptr;
};

}  // namespace rf::testing_gui
