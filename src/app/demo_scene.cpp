#include "app/demo_scene.h"

#include "platform/hash.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf::app {

void Wanderer::Tune(Tuner& t) { t("speed", speed)("turnEvery", turnEvery)("lifetime", lifetime); }

void Wanderer::Start() {
  StartSequence("Wander", Wander());
  Destroy(&gameObject(), lifetime);
}

Sequence Wanderer::Wander() {
  for (;;) {
    velocity = Vec2::FromAngleDeg(Random::Range(0.0f, 360.0f)) * speed;
    co_await WaitSeconds{turnEvery};
  }
}

void Wanderer::Update() { gameObject().Translate(velocity * Time::deltaTime()); }

void Wanderer::HashState(StateHasher& h) const { h.Add(velocity); }

void WandererSpawner::Tune(Tuner& t) { t("count", count)("radius", radius); }

void WandererSpawner::Awake() { BindOperation("Refill", [this] { Refill(); }); }

void WandererSpawner::Start() { InvokeRepeating("Refill", 0.0f, 0.25f); }

void WandererSpawner::Refill() {
  int alive = static_cast<int>(scene().FindObjectsOfType<Wanderer>().size());
  for (int i = alive; i < count; ++i) {
    Vec2 p = Random::InsideUnitCircle() * radius;
    Templates::Instantiate("Demo Wanderer", p);
    ++spawned;
    onSpawn.Raise(spawned);
  }
}

void RegisterDemo(Engine& engine) {
  Components::Register<Wanderer>();
  Components::Register<WandererSpawner>();
  Templates::Register("Demo Wanderer", [](GameObject& o) { o.AddComponent<Wanderer>(); });
  engine.RegisterScene("Demo", [](Scene& s) {
    GameObject* spawner = s.CreateObject("Spawner");
    spawner->AddComponent<WandererSpawner>();
  });
}

}  // namespace rf::app
