#pragma once
// The "Menu" scene, where the game starts: the audio player, a backdrop of
// drifting embers drawn by the game itself, the start menu (template
// "Start Menu"), the settings screen (template "Options") and the panel
// switcher they share.
#include "platform/engine.h"
#include "platform/gui.h"

namespace rf::app {

// The menu's backdrop: embers that rise slowly over the dark background on
// real time, and rush upwards once a run is started (the animation event
// "Rush"). Only shows: its random stream is the show-only one.
class MenuBackdrop : public gui::Widget {
  RF_COMPONENT(MenuBackdrop)
 public:
  int count = 48;
  float riseSpeed = 0.03f;  // screen heights per second
  float rushFactor = 8;     // how much faster they rise after the start

  void Tune(Tuner& t) override;
  void Awake() override;
  void Update() override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;

 private:
  struct Ember {
    Vec2 at;  // 0..1 of the screen
    float size, speed, phase;
  };
  void Respawn(Ember& e, bool anywhere);
  std::vector<Ember> embers_;
  float speedFactor_ = 1;
};

void BuildMenuScene(Scene& scene);
// Registers the scene and its backdrop.
void RegisterMenu(Engine& engine);

}  // namespace rf::app
