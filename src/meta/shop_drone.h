#pragma once
// The rest shop's greeter: made when a stage ends, it glides in to its
// place beside the player, switches its spotlight on and says its greeting
// once it arrives (it scans once: `scanning` stays set), hovers with a
// gentle bob while the shop is open, and when the next stage starts it
// glides away (at half speed) and is gone within 2 units of its exit
// point. It moves by its position alone and touches nothing of the run.
// Made from the template "Shop Drone"; `body`, `spotLightVfx` and
// `greeting` name its children.
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class ShopDrone : public Component {
  RF_COMPONENT(ShopDrone)
 public:
  // ---- Tuning values.
  std::string body = "Body";  // the hovering picture
  Vec2 targetPosToPlayer{0, 3.2f};
  Vec2 exitPosToPlayer{0, 14};
  float moveSpeed = 1;
  std::string spotLightVfx = "Spot Light";
  std::string greeting = "Greeting";  // a WorldText child shown on arrival ("" for none)
  SoundClip scaningSound, StartSound;

  // ---- State.
  Vec2 targetPos;
  float bodyTargetY = 0;
  bool exit_ = false;
  bool scanning = false;

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  // Leaves: glides to the player's position + exitPosToPlayer, then goes.
  void GoOut();

 private:
  GameObject* Child(const std::string& name) const;
  Ref<GameObject> body_, light_, greeting_;
};

}  // namespace rf
