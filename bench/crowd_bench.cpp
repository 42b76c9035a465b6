// Cost of one physics step (the step alone: setting destinations and
// wrapping shots is not timed) with a dense crowd: N agents (dynamic circle
// bodies) chasing a moving target, and 2N kinematic trigger shots flying
// through them, through the engine's physics; beside it, the same crowd in
// raw Box2D with no engine layer (circles colliding rigidly, the shots as
// sensors), so the engine's cost is a ratio measured in one run.
//
//   build/release/bench/crowd_bench
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"

namespace {

using namespace rf;

constexpr float kStep = 0.02f;
constexpr float kAgentRadius = 0.3f;
constexpr float kShotRadius = 0.1f;
constexpr float kShotSpeed = 8.0f;
constexpr int kShotLayer = 1;
// At 0.02 s a step, 250 steps are 5 simulated seconds, time for the agents to close in on the
// target before anything is measured.
constexpr int kWarmupSteps = 250;

// Radius of a disc that N packed agents fill.
float CrowdRadius(int n) { return std::sqrt(n * 4 * kAgentRadius * kAgentRadius / kPi) + 1; }
// The target circles the origin at 20 degrees a simulated second, so 250 steps turn it by 250 *
// 0.02 * 20 = 100 degrees and a full lap takes 900 steps.
Vec2 TargetAt(int step) { return Vec2::FromAngleDeg(step * kStep * 20.0f) * 3.0f; }

class ShotProbe : public Component {
  RF_COMPONENT(ShotProbe)
 public:
  // Must point at a live counter before the first trigger fires, because OnTriggerEnter
  // dereferences it unchecked.
  long long* hits = nullptr;
  void OnTriggerEnter(Collider&) override { ++*hits; }
};

struct EngineCrowd {
  Engine engine{11};
  std::vector<NavAgent*> agents;
  std::vector<Rigidbody*> shots;
  float area = 0;
  // Each ShotProbe holds this field's address, so an EngineCrowd must stay where it was built.
  long long hits = 0;
  int step = 0;

  explicit EngineCrowd(int n) {
    // The layer rules are static state shared beyond this engine, so they are reset before the one
    // rule this crowd needs is added.
    Physics::ResetLayerCollisions();
    Physics::IgnoreLayerCollision(kShotLayer, kShotLayer);
    Scene& s = engine.activeScene();
    // The fixed seed repeats the same starting layout on every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    float r = CrowdRadius(n);
    // Half the side of the square field. For 1,000 agents CrowdRadius gives about 11.7, so area is
    // about 17.6.
    area = r * 1.5f;
    for (int i = 0; i < n; ++i) {
      GameObject* o = s.CreateObject("agent");
      o->SetPosition({u(rng) * area, u(rng) * area});
      o->AddComponent<Rigidbody>()->SetLinearDamping(5);
      o->AddComponent<CircleCollider>()->radius = kAgentRadius;
      auto* a = o->AddComponent<NavAgent>();
      a->speed = 2.5f;
      agents.push_back(a);
    }
    for (int i = 0; i < 2 * n; ++i) {
      GameObject* o = s.CreateObject("shot");
      o->SetPosition({u(rng) * area, u(rng) * area});
      auto* rb = o->AddComponent<Rigidbody>();
      rb->SetBodyType(BodyType::Kinematic);
      rb->SetVelocity(Vec2::FromAngleDeg(u(rng) * 180) * kShotSpeed);
      auto* c = o->AddComponent<CircleCollider>();
      c->radius = kShotRadius;
      c->isTrigger = true;
      c->layer = kShotLayer;
      o->AddComponent<ShotProbe>()->hits = &hits;
      shots.push_back(rb);
    }
    // Step never runs an engine frame, so this one frame of zero length lets the components start
    // before the physics is stepped by hand.
    engine.RunFrames(1, 0);  // starts
    for (int i = 0; i < kWarmupSteps; ++i) Step();
  }
  ~EngineCrowd() { Physics::ResetLayerCollisions(); }

  void Step() {
    Prepare();
    Physics();
  }
  // The game's side of a step: new destinations, shots coming back in.
  void Prepare() {
    Vec2 target = TargetAt(step++);
    for (auto* a : agents) a->SetDestination(target);
    for (auto* rb : shots) {  // shots leaving the field come back on the other side
      Vec2 p = rb->position();
      // Each axis wraps on its own and the velocity is kept, so a shot flies back in across the
      // field. With area 17.56, x = 17.6 becomes -17.6 * 0.99 = -17.424, just inside the opposite
      // edge, and y stays as it was.
      if (std::fabs(p.x) > area || std::fabs(p.y) > area)
        rb->SetPosition({std::fabs(p.x) > area ? -p.x * 0.99f : p.x, std::fabs(p.y) > area ? -p.y * 0.99f : p.y});
    }
  }
  // The timed half of a step. Sharing its name with the Physics class does no harm to the
  // constructor, since a name before :: is looked up without regard to functions.
  void Physics() { engine.activeScene().System<PhysicsWorld>().FixedStep(kStep); }
};

void BM_EngineCrowdStep(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  EngineCrowd crowd(n);
  // The warm-up has already counted hits, so they are subtracted from the reported figure.
  long long hits0 = crowd.hits;
  crowd.engine.activeScene().System<PhysicsWorld>().settings().timePhases = true;  // the phase figures below
  // A copy of the running phase totals. The differences from it, divided by the iterations, give
  // the mean cost of each phase per step.
  auto before = crowd.engine.activeScene().System<PhysicsWorld>().stats().timing;
  for (auto _ : state) {
    state.PauseTiming();
    crowd.Prepare();
    state.ResumeTiming();
    crowd.Physics();
  }
  auto stats = crowd.engine.activeScene().System<PhysicsWorld>().stats();
  double it = static_cast<double>(state.iterations());
  state.counters["move_ms"] = (stats.timing.move - before.move) / it;
  state.counters["grid_ms"] = (stats.timing.grid - before.grid) / it;
  state.counters["pairs_ms"] = (stats.timing.pairs - before.pairs) / it;
  state.counters["solve_ms"] = (stats.timing.solve - before.solve) / it;
  state.counters["contacts_ms"] = (stats.timing.contacts - before.contacts) / it;
  state.counters["agents"] = n;
  state.counters["shots"] = 2 * n;
  state.counters["hits/step"] = static_cast<double>(crowd.hits - hits0) / state.iterations();
  // This and contacts are taken as they stand after the last step, not averaged over the run.
  state.counters["crowdPairs"] = stats.crowdPairs;
  state.counters["contacts"] = stats.contacts;
}

// Box2D alone: the crowd collides rigidly, the shots are kinematic sensors.
struct RawCrowd : b2ContactListener {
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> agents, shots;
  float area = 0;
  long long hits = 0;
  int step = 0;
  // Runs once when a contact begins, between two agents as well as between a shot and an agent,
  // and not again while they stay in touch.
  void BeginContact(b2Contact*) override { ++hits; }

  explicit RawCrowd(int n) {
    // The world keeps this pointer, so a RawCrowd must not be moved or copied.
    world.SetContactListener(this);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    area = CrowdRadius(n) * 1.5f;
    for (int i = 0; i < n; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.fixedRotation = true;
      bd.linearDamping = 5;
      bd.position.Set(u(rng) * area, u(rng) * area);
      b2Body* b = world.CreateBody(&bd);
      b2CircleShape c;
      c.m_radius = kAgentRadius;
      b2FixtureDef fd;
      // CreateFixture clones the shape, so pointing at a local is enough.
      fd.shape = &c;
      fd.density = 1;
      fd.filter.categoryBits = 1;
      fd.filter.maskBits = 0xffff;
      b->CreateFixture(&fd);
      agents.push_back(b);
    }
    for (int i = 0; i < 2 * n; ++i) {
      b2BodyDef bd;
      bd.type = b2_kinematicBody;
      bd.position.Set(u(rng) * area, u(rng) * area);
      b2Body* b = world.CreateBody(&bd);
      // Radians from -pi to pi, the same range as the engine crowd's -180 to 180 degrees.
      float ang = u(rng) * kPi;
      b->SetLinearVelocity(b2Vec2(std::cos(ang) * kShotSpeed, std::sin(ang) * kShotSpeed));
      b2CircleShape c;
      c.m_radius = kShotRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.isSensor = true;
      fd.filter.categoryBits = 2;
      // Box2D needs each side's mask to accept the other's category. Agents accept everything and
      // shots accept category 1, so a shot (category 2) is refused by another shot.
      fd.filter.maskBits = 1;  // shots meet agents, not each other
      b->CreateFixture(&fd);
      shots.push_back(b);
    }
    for (int i = 0; i < kWarmupSteps; ++i) Step();
  }

  void Step() {
    Prepare();
    world.Step(kStep, 8, 3);
  }
  void Prepare() {
    Vec2 t = TargetAt(step++);
    for (b2Body* b : agents) {
      b2Vec2 d(t.x - b->GetPosition().x, t.y - b->GetPosition().y);
      float l = d.Length();
      // Overwrites whatever velocity the last step's collisions left, at the agents' speed of 2.5:
      // an offset of (3, 4) has length 5 and gives (1.5, 2). Within 0.05 of the target the agent
      // stops, which also avoids dividing by zero.
      b->SetLinearVelocity(l > 0.05f ? b2Vec2(d.x / l * 2.5f, d.y / l * 2.5f) : b2Vec2(0, 0));
    }
    for (b2Body* b : shots) {
      b2Vec2 p = b->GetPosition();
      if (std::fabs(p.x) > area || std::fabs(p.y) > area)
        b->SetTransform(b2Vec2(std::fabs(p.x) > area ? -p.x * 0.99f : p.x, std::fabs(p.y) > area ? -p.y * 0.99f : p.y),
                        0);
    }
  }
};

void BM_RawBox2DCrowdStep(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  RawCrowd crowd(n);
  long long hits0 = crowd.hits;
  for (auto _ : state) {
    state.PauseTiming();
    crowd.Prepare();
    state.ResumeTiming();
    // The iteration counts must match those in RawCrowd::Step, so that the warm-up and the
    // measured steps solve alike.
    crowd.world.Step(kStep, 8, 3);
  }
  state.counters["agents"] = n;
  state.counters["shots"] = 2 * n;
  state.counters["hits/step"] = static_cast<double>(crowd.hits - hits0) / state.iterations();
  // Box2D also counts pairs whose bounding boxes overlap without the circles touching.
  state.counters["contacts"] = crowd.world.GetContactCount();
}

}  // namespace

// Both benchmarks take the same agent counts, so their rows can be compared size by size, from 250
// agents with 500 shots to 4,000 with 8,000.
BENCHMARK(BM_EngineCrowdStep)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DCrowdStep)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
