// Line casts walk the grid's cells along the segment and stop at the first
// hit: on a random crowd (bodies with hitboxes, shots, boxes and capsules,
// wide areas listed apart, colliders made since the last step) they give
// exactly what a search of every collider whose bounds meet the segment
// gives, for every kind of segment; and the line of sight to an object
// (LinecastReaches) says whether that first hit is on the object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/physics_internal.h"
#include "platform/random.h"

namespace rf {
namespace {

class LinecastWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { Physics::ResetLayerCollisions(); }
  void TearDown() override { Physics::ResetLayerCollisions(); }

  Scene& scene() { return engine.activeScene(); }
  PhysicsWorld::Impl& world() { return scene().System<PhysicsWorld>().impl(); }
  Vec2 Around(float half) { return {rng.Range(-half, half), rng.Range(-half, half)}; }

  GameObject* Body(Vec2 at, float r, int layer, BodyType type) {
    GameObject* o = scene().CreateObject("body");
    o->SetPosition(at);
    o->AddComponent<Rigidbody>()->SetBodyType(type);
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = r;
    c->layer = layer;
    return o;
  }
  void Trigger(GameObject* parent, Vec2 at, float r, int layer) {
    GameObject* o = scene().CreateObject("trigger");
    if (parent) o->SetParent(parent, false);
    o->SetPosition(at);
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = r;
    c->isTrigger = true;
    c->layer = layer;
  }
  void Box(Vec2 at, Vec2 size, float turn, int layer) {
    GameObject* o = scene().CreateObject("box");
    o->SetPosition(at);
    o->SetRotation(turn);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->layer = layer;
  }
  void Capsule(Vec2 at, Vec2 size, float turn, int layer) {
    GameObject* o = scene().CreateObject("capsule");
    o->SetPosition(at);
    o->SetRotation(turn);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->size = size;
    c->isTrigger = true;
    c->layer = layer;
  }

  // A packed crowd of 400 bodies with their hitboxes around the middle,
  // 800 shots, some walls and capsules, a few wide areas and a layer of a few.
  void BuildCrowd() {
    for (int i = 0; i < 400; ++i) {
      GameObject* e = Body(Around(9), rng.Range(0.3f, 0.45f), 8, BodyType::Dynamic);
      Trigger(e, e->position() + Vec2{0.05f, 0}, 0.4f, 9);
      crowd.push_back(e);
    }
    for (int i = 0; i < 800; ++i) Trigger(nullptr, Around(14), rng.Range(0.04f, 0.12f), 11);
    for (int i = 0; i < 40; ++i) Box(Around(14), {rng.Range(0.2f, 1.0f), rng.Range(0.2f, 1.0f)}, rng.Range(0, 90), 30);
    for (int i = 0; i < 40; ++i) Capsule(Around(14), {rng.Range(0.2f, 0.5f), rng.Range(0.5f, 1.0f)}, 45, 10);
    for (int i = 0; i < 40; ++i) Trigger(nullptr, Around(14), rng.Range(0.7f, 0.8f), 10);  // fire fields
    for (int i = 0; i < 6; ++i) Trigger(nullptr, Around(12), rng.Range(2.0f, 5.0f), 12);   // wide areas
    lone = Body({0, 0}, 0.4f, 29, BodyType::Dynamic);  // a layer of one, with a wide child
    Trigger(lone, {0, 0}, 0.9f, 15);
  }

  Engine engine{3};
  Rng rng{11};
  std::vector<GameObject*> crowd;
  GameObject* lone = nullptr;
};

// The same answer, to the bit.
void ExpectSame(const RaycastHit& walk, const RaycastHit& bounds, const std::string& what) {
  ASSERT_EQ(walk.collider, bounds.collider) << what;
  if (!walk) return;
  EXPECT_EQ(walk.fraction, bounds.fraction) << what;
  EXPECT_EQ(walk.distance, bounds.distance) << what;
  EXPECT_EQ(walk.point.x, bounds.point.x) << what;
  EXPECT_EQ(walk.point.y, bounds.point.y) << what;
  EXPECT_EQ(walk.normal.x, bounds.normal.x) << what;
  EXPECT_EQ(walk.normal.y, bounds.normal.y) << what;
}

TEST_F(LinecastWalkTest, GivesTheAnswerOfTheSearchOverTheBoundsOnRandomSegments) {
  BuildCrowd();
  engine.Frame(engine.clock().fixedDeltaTime);
  engine.Frame(engine.clock().fixedDeltaTime);
  // Made since the last step: queries take them where they are now.
  for (int i = 0; i < 30; ++i) Trigger(nullptr, Around(10), 0.3f, 11);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<std::pair<Vec2, Vec2>()> segment;
    uint32_t mask;
    QueryTriggers triggers;
  };
  auto from = [&](Vec2 a, float len) {
    float turn = rng.Range(0.0f, 360.0f);
    return std::pair{a, a + Vec2::FromAngleDeg(turn) * len};
  };
  const Case cases[] = {
      {"short, in the crowd", [&] { return from(Around(8), rng.Range(0.5f, 5.0f)); }, kAllLayers,
       QueryTriggers::Include},
      {"long, across the grid", [&] { return from(Around(20), rng.Range(10.0f, 40.0f)); }, kAllLayers,
       QueryTriggers::Include},
      {"solids only", [&] { return from(Around(10), rng.Range(1.0f, 15.0f)); }, kAllLayers, QueryTriggers::Ignore},
      {"two layers", [&] { return from(Around(10), rng.Range(1.0f, 15.0f)); }, LayerBit(9) | LayerBit(30),
       QueryTriggers::Include},
      {"toward the lone body",
       [&] {
         return std::pair{Around(8), Vec2{0, 0}};
       },
       kAllLayers, QueryTriggers::Include},
      {"along a row",
       [&] {
         float y = rng.Range(-10.0f, 10.0f);
         return std::pair{Vec2{rng.Range(-15.0f, 15.0f), y}, Vec2{rng.Range(-15.0f, 15.0f), y}};
       },
       kAllLayers, QueryTriggers::Include},
      {"along a column",
       [&] {
         float x = rng.Range(-10.0f, 10.0f);
         return std::pair{Vec2{x, rng.Range(-15.0f, 15.0f)}, Vec2{x, rng.Range(-15.0f, 15.0f)}};
       },
       kAllLayers, QueryTriggers::Include},
      {"a point",
       [&] {
         Vec2 p = Around(10);
         return std::pair{p, p};
       },
       kAllLayers, QueryTriggers::Include},
      {"from far outside",
       [&] {
         return std::pair{Around(2000), Around(10)};
       },
       kAllLayers, QueryTriggers::Include},
      {"beside the grid",
       [&] {
         return std::pair{Vec2{-30, rng.Range(-30.0f, 30.0f)}, Vec2{30, -40}};
       },
       kAllLayers, QueryTriggers::Include},
      {"far beyond any cell",
       [&] {
         return std::pair{Vec2{1e9f, 0}, Around(10)};
       },
       kAllLayers, QueryTriggers::Include},
      {"not a number",
       [&] {
         return std::pair{Vec2{nan, 0}, Around(10)};
       },
       kAllLayers, QueryTriggers::Include},
  };
  int hits = 0, reached = 0;
  for (const Case& c : cases)
    for (int i = 0; i < 150; ++i) {
      auto [a, b] = c.segment();
      std::string what = std::string(c.name) + " #" + std::to_string(i);
      RaycastHit walk = Physics::Linecast(scene(), a, b, c.mask, c.triggers);
      ExpectSame(walk, world().LinecastByBounds(a, b, c.mask, c.triggers), what);
      hits += walk ? 1 : 0;
      // The line of sight to the lone body along the segment, and to a body
      // of the crowd from near it or from the segment's start.
      GameObject* aimed = crowd[static_cast<size_t>(rng.Range(0, static_cast<int>(crowd.size())))];
      Vec2 near = aimed->position() + Around(1.5f);
      for (auto [target, from, to] : {std::tuple{lone, a, b}, std::tuple{aimed, i % 2 ? a : near, aimed->position()}}) {
        GameObject* first = nullptr;
        if (RaycastHit h = Physics::Linecast(scene(), from, to, c.mask, c.triggers)) first = &h.collider->gameObject();
        bool sees = first && (first == target || first->parent() == target);
        EXPECT_EQ(Physics::LinecastReaches(scene(), from, to, *target, c.mask, c.triggers), sees) << what;
        reached += sees ? 1 : 0;
      }
    }
  EXPECT_GT(hits, 900);     // most segments meet something: the walk is tested, not the empty case
  EXPECT_GT(reached, 150);  // and many reach their target, many do not
}

}  // namespace
}  // namespace rf
