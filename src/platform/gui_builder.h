#pragma once
// Builder helpers: a widget tree in a few lines of code, placed by anchor
// presets instead of raw pixel positions.
//
//   GameObject* canvas = gui::MakeCanvas(scene, "HUD");
//   auto* pause = gui::AddButton(canvas, "Pause", "II", {gui::Anchor::TopRight, {-24, 24}, {64, 64}});
//   pause->onClick.Add([] { ... });
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_layout.h"
#include "platform/gui_stick.h"
#include "platform/gui_widgets.h"

namespace rf {
class Scene;
}

namespace rf::gui {

// Where a widget goes: `position` moves it from the anchor point (canvas
// units, y down; from a right or bottom anchor use negative values to move
// inwards). With Stretch, the widget fills its parent and `size` is added
// to that (negative: margins).
struct Place {
  Anchor anchor = Anchor::Center;
  Vec2 position;
  Vec2 size{200, 56};
};

void Apply(RectTransform& rt, const Place& place);

GameObject* MakeCanvas(Scene& scene, const std::string& name, Vec2 referenceResolution = {1280, 720},
                       int sortingOrder = 0);
// An empty placed object (a parent for other widgets).
GameObject* AddNode(GameObject* parent, const std::string& name, const Place& place);
// A fading panel: background image and a CanvasGroup.
GameObject* AddPanel(GameObject* parent, const std::string& name, const Place& place,
                     Color background = CurrentTheme().panel);
Image* AddImage(GameObject* parent, const std::string& name, const Place& place, Color color);
Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text, const Place& place,
                float fontSize = 24, Align align = Align::Center);
Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, const Place& place);
HoldButton* AddHoldButton(GameObject* parent, const std::string& name, const std::string& label, const Place& place);
Slider* AddSlider(GameObject* parent, const std::string& name, const Place& place, float min = 0, float max = 1,
                  float value = 0);
Toggle* AddToggle(GameObject* parent, const std::string& name, const std::string& label, const Place& place,
                  bool isOn = false);
Dropdown* AddDropdown(GameObject* parent, const std::string& name, std::vector<std::string> options,
                      const Place& place);
InputField* AddInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                          const Place& place);
// A scroll view with a column as its content; add rows to `content()`.
ScrollRect* AddScrollView(GameObject* parent, const std::string& name, const Place& place);
Joystick* AddJoystick(GameObject* parent, const std::string& name, const Place& place,
                      StickFeed feed = StickFeed::None);

// Registers the widget component types for templates and content.
void RegisterGuiComponents();

}  // namespace rf::gui
