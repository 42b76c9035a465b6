#pragma once
// Dresses the demo scene for the window: the wanderers drawn as glowing
// shapes, a pilot that moves, aims and fires with keys, mouse, fingers or a
// gamepad, and a panel of widgets that drive it. It shows every part of the
// window front end at once (sprites, trails, particles, world text, the
// widget toolkit, music with pitch, effects).
#include "platform/engine.h"
#include "platform/gui_builder.h"

namespace rf {
class WorldText;
}

namespace rf::app {

class Wanderer;

class DemoShot : public Component {
  RF_COMPONENT(DemoShot)
 public:
  Vec2 velocity;
  float lifetime = 1.0f;
  void Update() override;
};

class DemoPilot : public Component {
  RF_COMPONENT(DemoPilot)
 public:
  float speed = 6;
  float fireEvery = 0.09f;
  Ref<gui::Joystick> moveStick, aimStick;
  Ref<gui::HoldButton> fireButton;
  void Update() override;
  void Dash();
  void Burst();

 private:
  float cooldown_ = 0;
  float dashLeft_ = 0;
  Vec2 facing_{1, 0};
};

class DemoOverlay : public Component {
  RF_COMPONENT(DemoOverlay)
 public:
  void Awake() override;
  void Update() override;

 private:
  void Dress();
  void BuildPilot(Scene& s);
  void BuildPanel(GameObject* canvas);
  void BuildHints(GameObject* canvas);
  void BuildTouchControls(GameObject* canvas);
  Ref<DemoPilot> pilot_;
  Ref<gui::Label> stats_;
  Ref<WorldText> nameTag_;
  std::string pilotName_;  // the name tag without a typed name
  Ref<gui::Dropdown> shapes_;
  Ref<gui::InputField> name_;
  float fps_ = 60;
  std::vector<Wanderer*> wanderers_;  // Update's look, kept between frames
};

// Adds the overlay to the "Demo" scene (call after RegisterDemo).
void RegisterDemoOverlay(Engine& engine);

}  // namespace rf::app
