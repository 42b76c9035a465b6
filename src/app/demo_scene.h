#pragma once
// A small scene that exercises the engine core until the game's own scenes
// take over: wanderers drift about, turn on a timed sequence, and a
// spawner keeps their number up with delayed calls.
#include "platform/engine.h"
#include "platform/event.h"

namespace rf::app {

class Wanderer : public Component {
  RF_COMPONENT(Wanderer)
 public:
  float speed = 2.0f;
  float turnEvery = 0.5f;
  float lifetime = 6.0f;
  Vec2 velocity;
  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence Wander();
};

class WandererSpawner : public Component {
  RF_COMPONENT(WandererSpawner)
 public:
  int count = 40;
  float radius = 8.0f;
  Event<int> onSpawn;
  int spawned = 0;
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Refill();
};

void RegisterDemo(Engine& engine);

}  // namespace rf::app
