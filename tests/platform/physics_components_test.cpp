// The physics world keeps its own copy of each collider's shape, layer and
// trigger flag: every way the game changes a collider (its fields, its
// object's place in the hierarchy, enabling) must reach the next step and
// the queries after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace rf {
namespace {

std::vector<std::string> journal;

class EnterExitLog : public Component {
  RF_COMPONENT(EnterExitLog)
 public:
  void OnTriggerEnter(Collider& other) override { journal.push_back("+" + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { journal.push_back("-" + other.gameObject().name()); }
};

// A static trigger zone at the origin (radius 0.5, layer 0) and a probe on
// a kinematic body, which the case first places and then changes.
struct Stage {
  Engine engine{5};
  Scene& scene = engine.activeScene();
  GameObject* zone = nullptr;
  GameObject* probe = nullptr;   // the body's object
  GameObject* holder = nullptr;  // the object the probe's collider sits on
  Collider* collider = nullptr;

  void Step() { engine.Frame(engine.clock().fixedDeltaTime); }
  // Names of the colliders a query at the zone finds.
  std::vector<std::string> AtZone(uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include) {
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapCircle(scene, {0, 0}, 0.5f, mask, triggers))
      if (&c->gameObject() != zone) names.push_back(c->gameObject().name());
    return names;
  }
};

// The probe, away from the zone, with a circle hitbox on a child object of its own.
void HitboxUnderProbe(Stage& s) {
  s.probe->SetPosition({3, 0});
  s.holder = s.scene.CreateObject("probe hitbox");
  s.holder->SetParent(s.probe, false);
  s.collider = s.holder->AddComponent<CircleCollider>();
}

struct Change {
  const char* what;
  std::function<void(Stage&)> setUp;   // makes the probe's collider, away from the zone or not meeting it
  std::function<void(Stage&)> change;  // then makes it meet the zone (or stop meeting it)
  std::vector<std::string> heard;      // what the zone hears at the next step
  std::vector<std::string> found;      // what a query at the zone finds after it
};

template <class C>
C* OnProbe(Stage& s, Vec2 at) {
  s.probe->SetPosition(at);
  s.holder = s.probe;
  auto* c = s.probe->AddComponent<C>();
  s.collider = c;
  return c;
}

TEST(PhysicsComponentsTest, EveryChangeOfAColliderIsSeenByTheNextStep) {
  const std::vector<Change> cases = {
      {"offset moved onto the zone",
       [](Stage& s) {
         OnProbe<CircleCollider>(s, {3, 0})->radius = 0.5f;
       },
       [](Stage& s) {
         s.collider->offset = {-2.6f, 0};
       },
       {"+probe"},
       {"probe"}},
      {"circle grown onto the zone",
       [](Stage& s) {
         OnProbe<CircleCollider>(s, {3, 0})->radius = 0.5f;
       },
       [](Stage& s) { static_cast<CircleCollider*>(s.collider)->radius = 2.7f; },
       {"+probe"},
       {"probe"}},
      {"circle shrunk off the zone",
       [](Stage& s) {
         OnProbe<CircleCollider>(s, {3, 0})->radius = 2.7f;
       },
       [](Stage& s) { static_cast<CircleCollider*>(s.collider)->radius = 0.5f; },
       {"-probe"},
       {}},
      {"box widened onto the zone",
       [](Stage& s) {
         OnProbe<BoxCollider>(s, {3, 0})->size = {1, 1};
       },
       [](Stage& s) {
         static_cast<BoxCollider*>(s.collider)->size = {5.4f, 1};
       },
       {"+probe"},
       {"probe"}},
      {"capsule turned onto the zone",  // a horizontal capsule this size is a circle of 2.7
       [](Stage& s) {
         OnProbe<CapsuleCollider>(s, {3, 0})->size = {1, 5.4f};
       },
       [](Stage& s) { static_cast<CapsuleCollider*>(s.collider)->direction = CapsuleDirection::Horizontal; },
       {"+probe"},
       {"probe"}},
      {"moved to a layer the zone meets",
       [](Stage& s) {
         Physics::IgnoreLayerCollision(0, 4);
         OnProbe<CircleCollider>(s, {0.5f, 0})->layer = 4;
       },
       [](Stage& s) { s.collider->layer = 5; },
       {"+probe"},
       {"probe"}},
      {"moved to a layer the zone ignores",
       [](Stage& s) {
         Physics::IgnoreLayerCollision(0, 4);
         OnProbe<CircleCollider>(s, {0.5f, 0});
       },
       [](Stage& s) { s.collider->layer = 4; },
       {"-probe"},
       {"probe"}},
      {"made a trigger beside a solid zone",
       [](Stage& s) {
         s.zone->GetComponent<CircleCollider>()->isTrigger = false;
         OnProbe<CircleCollider>(s, {0.5f, 0});
       },
       [](Stage& s) { s.collider->isTrigger = true; },
       {"+probe"},
       {"probe"}},
      {"disabled on the zone",
       [](Stage& s) {
         OnProbe<CircleCollider>(s, {0.5f, 0});
       },
       [](Stage& s) { s.collider->SetEnabled(false); },
       {"-probe"},
       {}},
      {"grown while disabled, then enabled",
       [](Stage& s) {
         OnProbe<CircleCollider>(s, {3, 0})->radius = 0.5f;
         s.collider->SetEnabled(false);
       },
       [](Stage& s) {
         static_cast<CircleCollider*>(s.collider)->radius = 2.7f;
         s.collider->SetEnabled(true);
       },
       {"+probe"},
       {"probe"}},
      {"its object re-parented onto the zone",
       HitboxUnderProbe,
       [](Stage& s) {
         GameObject* near = s.scene.CreateObject("near");
         near->SetPosition({0.5f, 0});
         near->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
         s.holder->SetParent(near, false);
       },
       {"+probe hitbox"},
       {"probe hitbox"}},
      {"its child object moved onto the zone",
       HitboxUnderProbe,
       [](Stage& s) {
         s.holder->SetLocalPosition({-2.6f, 0});
       },
       {"+probe hitbox"},
       {"probe hitbox"}},
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.what);
    Physics::ResetLayerCollisions();
    journal.clear();
    Stage s;
    s.zone = s.scene.CreateObject("zone");
    auto* z = s.zone->AddComponent<CircleCollider>();
    z->isTrigger = true;
    s.zone->AddComponent<EnterExitLog>();
    s.probe = s.scene.CreateObject("probe");
    s.probe->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    c.setUp(s);
    s.Step();
    journal.clear();
    c.change(s);
    s.Step();
    EXPECT_EQ(journal, c.heard);
    EXPECT_EQ(s.AtZone(), c.found);
  }
  Physics::ResetLayerCollisions();
}

// Layer and trigger flag reach the queries at once, before any step.
TEST(PhysicsComponentsTest, QueriesFilterByTheLayerAndTriggerFlagAsTheyAreNow) {
  Stage s;
  s.zone = s.scene.CreateObject("zone");
  s.zone->AddComponent<CircleCollider>()->isTrigger = true;
  s.probe = s.scene.CreateObject("probe");
  auto* c = OnProbe<CircleCollider>(s, {0.5f, 0});
  s.Step();
  EXPECT_EQ(s.AtZone(LayerBit(6)), std::vector<std::string>{});
  c->layer = 6;
  EXPECT_EQ(s.AtZone(LayerBit(6)), std::vector<std::string>{"probe"});
  c->isTrigger = true;
  EXPECT_EQ(s.AtZone(kAllLayers, QueryTriggers::Ignore), std::vector<std::string>{});
  c->isTrigger = false;
  EXPECT_EQ(s.AtZone(kAllLayers, QueryTriggers::Ignore), std::vector<std::string>{"probe"});
}

}  // namespace
}  // namespace rf
