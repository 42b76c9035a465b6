#pragma once
// A small headless scene that exercises the engine and its physics until the
// game's own scenes take over: wanderers (navigation agents with circle
// bodies) chase a target that circles the field, a turret fires kinematic
// trigger shots at the nearest of them from a pool, shots that hit hurt and
// go back to the pool, and a spawner keeps the wanderers' number up.
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/pool.h"

namespace rf::app {

// A chasing agent with hit points.
class Wanderer : public Component {
  RF_COMPONENT(Wanderer)
 public:
  float speed = 2.5f;
  int hp = 3;
  Vec2 velocity;  // the agent's actual velocity, last physics step
  void Tune(Tuner& t) override;
  void Start() override;
  void FixedUpdate() override;
  void TakeHit();
  void HashState(StateHasher& h) const override;
};

// Circles the field; the wanderers chase it.
class DemoTarget : public Component {
  RF_COMPONENT(DemoTarget)
 public:
  float radius = 6.0f;
  float degreesPerSecond = 25.0f;
  void Tune(Tuner& t) override;
  void FixedUpdate() override;
};

// A shot: flies straight, hurts the first wanderer it touches and returns
// to its pool then, or when its range is spent.
class TurretShot : public Component {
  RF_COMPONENT(TurretShot)
 public:
  float speed = 12.0f;
  float range = 14.0f;
  ObjectPool<GameObject>* pool = nullptr;
  int hits = 0;
  void Tune(Tuner& t) override;
  void Launch(Vec2 from, Vec2 direction);
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void Release();

 private:
  Vec2 start_;
  bool flying_ = false;
};

// Fires at the nearest wanderer, found with an overlap query.
class DemoTurret : public Component {
  RF_COMPONENT(DemoTurret)
 public:
  float fireEvery = 0.05f;
  float reach = 12.0f;
  int fired = 0, hits = 0;
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Fire();

 private:
  ObjectPool<GameObject> pool_;
};

class WandererSpawner : public Component {
  RF_COMPONENT(WandererSpawner)
 public:
  int count = 40;
  float radius = 10.0f;
  Event<int> onSpawn;
  int spawned = 0, killed = 0;
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Refill();
};

void RegisterDemo(Engine& engine);

}  // namespace rf::app
