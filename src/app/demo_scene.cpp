/*
 * Runs the "Demo" scene as a battle that keeps itself going. RegisterDemo sets up the component
 * types, two templates and the scene builder; from then on the components find each other by type
 * in the scene. Refill and Fire run on repeating timers, while the wanderers, the target and the
 * shots advance in FixedUpdate. A shot goes from the pool through Launch to a hit or the end of
 * its range, then through Release back to the pool. Hits and kills are counted on the turret and
 * the spawner, where the summary callback reads them.
 */
#include "app/demo_scene.h"

#include "app/game.h"
#include "common/tags.h"
#include "platform/hash.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf::app {
namespace {
constexpr int kShotLayer = 1;
}

void Wanderer::Tune(Tuner& t) { t("speed", speed, Range{0, 1000})("hp", hp, Range{0, 1000000}); }

void Wanderer::Start() {
  // Copied once, so a later change of speed does not reach the agent.
  if (auto* agent = GetComponent<NavAgent>()) agent->speed = speed;
}

void Wanderer::FixedUpdate() {
  auto* agent = GetComponent<NavAgent>();
  if (!agent) return;
  // Sent again at each step because the target keeps moving.
  if (auto* target = scene().FindObjectOfType<DemoTarget>()) agent->SetDestination(target->gameObject().position());
  velocity = agent->velocity();
}

void Wanderer::TakeHit() {
  // With the default 3 hit points, two hits only count down and the third destroys the wanderer.
  if (--hp > 0) return;
  if (auto* spawner = scene().FindObjectOfType<WandererSpawner>()) ++spawner->killed;
  Destroy(&gameObject());
}

void Wanderer::HashState(StateHasher& h) const {
  h.Add(velocity);
  h.Add(hp);
}

void DemoTarget::Tune(Tuner& t) {
  t("radius", radius, Range{0, 1000})("degreesPerSecond", degreesPerSecond, Range{-36000, 36000});
}

void DemoTarget::FixedUpdate() {
  // Computed from the clock rather than added up step by step, so no error builds up. At 25
  // degrees a second a lap takes 14.4 s.
  gameObject().SetPosition(Vec2::FromAngleDeg(static_cast<float>(Time::time()) * degreesPerSecond) * radius);
}

void TurretShot::Tune(Tuner& t) { t("speed", speed, Range{0, 1000})("range", range, Range{0, 1000}); }

// Expects a direction of length 1, as it is multiplied by speed. Resetting start_ lets a reused
// shot measure its range from the new launch point.
void TurretShot::Launch(Vec2 from, Vec2 direction) {
  start_ = from;
  flying_ = true;
  auto* rb = GetComponent<Rigidbody>();
  rb->SetPosition(from);
  rb->SetVelocity(direction * speed);
}

void TurretShot::FixedUpdate() {
  if (flying_ && Distance(gameObject().position(), start_) > range) Release();
}

void TurretShot::OnTriggerEnter(Collider& other) {
  // A shot may touch several colliders in one step; once it is released the later contacts are
  // ignored, so it hurts one wanderer.
  if (!flying_) return;
  // Searches upwards because the hitbox is a child of the object that carries the Wanderer.
  auto* w = other.GetComponentInParent<Wanderer>();
  if (!w) return;
  ++hits;
  if (auto* turret = scene().FindObjectOfType<DemoTurret>()) ++turret->hits;
  Release();  // before the hit: the wanderer may go
  w->TakeHit();
}

void TurretShot::Release() {
  // Keeps a shot from being handed back to the pool twice.
  if (!flying_) return;
  flying_ = false;
  if (pool)
    pool->Release(&gameObject());
  else
    Destroy(&gameObject());
}

void DemoTurret::Tune(Tuner& t) { t("fireEvery", fireEvery, Range{0.001, 3600})("reach", reach, Range{0, 1000}); }

void DemoTurret::Awake() {
  BindOperation("Fire", [this] { Fire(); });
  Scene* s = &scene();
  pool_ = ObjectPool<GameObject>({[s] {
                                    GameObject* o = Templates::Instantiate("Turret Shot", {}, 0, nullptr, s);
                                    // Made inactive, as a resting shot is; the pool's next
                                    // callback switches it on when it is taken.
                                    o->SetActive(false);
                                    return o;
                                  },
                                  [](GameObject* o) { o->SetActive(true); }, [](GameObject* o) { o->SetActive(false); },
                                  [](GameObject* o) { Destroy(o); }},
                                 true, 32, 256, "demo shots");
}

// fireEvery is read here once. Its default of 0.05 gives 20 calls a second after the first half
// second.
void DemoTurret::Start() { InvokeRepeating("Fire", 0.5f, fireEvery); }

void DemoTurret::Fire() {
  Vec2 from = gameObject().position();
  Collider* nearest = nullptr;
  float best = 1e9f;
  // Ignoring triggers leaves out the hitboxes and flying shots, so a wanderer is found by its
  // solid body.
  for (Collider* c : Physics::OverlapCircle(scene(), from, reach, LayerBit(0), QueryTriggers::Ignore)) {
    if (!c->GetComponentInParent<Wanderer>()) continue;
    float d = Distance(c->worldCenter(), from);
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  if (!nearest) return;
  // Aim a little off, so the shots spray through the crowd.
  Vec2 dir = (nearest->worldCenter() - from).Normalized().Rotated(Random::Range(-6.0f, 6.0f));
  GameObject* shot = pool_.Get();
  auto* s = shot->GetComponent<TurretShot>();
  // Without this a newly made shot would have no pool, and Release would destroy it instead of
  // keeping it for reuse.
  s->pool = &pool_;
  s->Launch(from, dir);
  ++fired;
}

void WandererSpawner::Tune(Tuner& t) { t("count", count, Range{0, 1000})("radius", radius, Range{0, 1000}); }

void WandererSpawner::Awake() {
  BindOperation("Refill", [this] { Refill(); });
}

void WandererSpawner::Start() { InvokeRepeating("Refill", 0.0f, 0.25f); }

void WandererSpawner::Refill() {
  int alive = static_cast<int>(scene().CountObjectsOfType<Wanderer>());
  // Adds just the shortfall: with 37 alive and a count of 40, three are made.
  for (int i = alive; i < count; ++i) {
    float angle = Random::Range(0.0f, 360.0f);
    float extra = Random::Range(0.0f, 2.0f);
    // Places newcomers in a ring 10 to 12 units from the origin at the default radius.
    Vec2 p = Vec2::FromAngleDeg(angle) * (radius + extra);
    Templates::Instantiate("Demo Wanderer", p);
    ++spawned;
    onSpawn.Raise(spawned);
  }
}

void RegisterDemo(Engine& engine) {
  Components::Register<Wanderer>();
  Components::Register<DemoTarget>();
  Components::Register<TurretShot>();
  Components::Register<DemoTurret>();
  Components::Register<WandererSpawner>();
  // Shots leave the turret from the same point, so they would otherwise set off each other's
  // triggers.
  Physics::IgnoreLayerCollision(kShotLayer, kShotLayer);
  Templates::Register("Demo Wanderer", [](GameObject& o) {
    auto* rb = o.AddComponent<Rigidbody>();
    rb->SetLinearDamping(4);
    o.AddComponent<CircleCollider>()->radius = 0.3f;
    GameObject* hitbox = o.scene().CreateObject("Hitbox", &o);
    hitbox->SetTag(tags::kEnemyHitbox);
    auto* hc = hitbox->AddComponent<CircleCollider>();
    hc->radius = 0.35f;
    hc->isTrigger = true;
    o.AddComponent<NavAgent>();
    o.AddComponent<Wanderer>();
  });
  Templates::Register("Turret Shot", [](GameObject& o) {
    o.AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    auto* c = o.AddComponent<CircleCollider>();
    c->radius = 0.1f;
    c->isTrigger = true;
    c->layer = kShotLayer;
    o.AddComponent<TurretShot>();
  });
  engine.RegisterScene("Demo", [](Scene& s) {
    s.CreateObject("Target")->AddComponent<DemoTarget>();
    s.CreateObject("Turret")->AddComponent<DemoTurret>();
    s.CreateObject("Spawner")->AddComponent<WandererSpawner>();
  });
  // The flag covers just the summary, whose list is shared by the whole process. The scene above
  // belongs to one engine and has to be registered for each.
  static bool summaryAdded = false;
  if (summaryAdded) return;
  summaryAdded = true;
  AddSummaryField([](Engine& e, Content::Value& j) {
    Scene& s = e.activeScene();
    if (s.name() != "Demo") return;
    if (auto* t = s.FindObjectOfType<DemoTurret>()) {
      j["demo_shots_fired"] = t->fired;
      j["demo_hits"] = t->hits;
    }
    if (auto* sp = s.FindObjectOfType<WandererSpawner>()) {
      j["demo_wanderers_spawned"] = sp->spawned;
      j["demo_wanderers_killed"] = sp->killed;
    }
  });
}

}  // namespace rf::app
