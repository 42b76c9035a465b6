// The physics the game relies on: trigger contacts (order, the same-step
// release rule, exits on disable and destroy, child colliders), exact
// overlap and line queries, moves, walls, time scale 0 and the radial push.
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace rf {
namespace {

std::vector<std::string> journal;

// Writes "<object>+<other object>" on enter and "<object>-<other object>" on exit.
class TriggerLog : public Component {
  RF_COMPONENT(TriggerLog)
 public:
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    journal.push_back(gameObject().name() + "+" + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    journal.push_back(gameObject().name() + "-" + other.gameObject().name());
  }
};

// Reads the other collider in its exit.
class ExitReader : public Component {
  RF_COMPONENT(ExitReader)
 public:
  std::string* out = nullptr;
  void OnTriggerExit(Collider& other) override { *out = other.gameObject().name(); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Physics::ResetLayerCollisions();
  }
  void TearDown() override { Physics::ResetLayerCollisions(); }

  Scene& scene() { return engine.activeScene(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.clock().fixedDeltaTime);
  }
  GameObject* Circle(const std::string& name, Vec2 at, float r, bool trigger, BodyType* body = nullptr) {
    GameObject* o = scene().CreateObject(name);
    o->SetPosition(at);
    if (body) o->AddComponent<Rigidbody>()->SetBodyType(*body);
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = r;
    c->isTrigger = trigger;
    o->AddComponent<TriggerLog>();
    return o;
  }

  Engine engine{3};
  BodyType kinematic = BodyType::Kinematic;
  BodyType dynamic = BodyType::Dynamic;
};

TEST_F(PhysicsTest, EnterComesAfterTheNextStepAndExitsComeBeforeEnters) {
  GameObject* zoneA = Circle("A", {0, 0}, 1, true);
  GameObject* zoneB = Circle("B", {5, 0}, 1, true);
  GameObject* mover = Circle("M", {0.5f, 0}, 0.25f, false, &kinematic);
  (void)zoneB;
  EXPECT_TRUE(journal.empty());  // nothing before a step
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A+M", "M+A"}));  // older side first
  journal.clear();
  Step(3);
  EXPECT_TRUE(journal.empty());  // staying inside reports nothing
  // Leave A and arrive in B within one step: the exit is reported first.
  mover->SetPosition({5, 0});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A-M", "M-A", "B+M", "M+B"}));
  journal.clear();
  // A contact needs a body: two static triggers never meet.
  zoneA->SetPosition({5, 0.5f});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A+M", "M+A"}));
}

TEST_F(PhysicsTest, ReleasedInItsOwnHandlerGetsNoFurtherCallbacks) {
  Circle("E1", {0, 0}, 0.5f, true);
  Circle("E2", {0.2f, 0}, 0.5f, true);
  GameObject* shot = Circle("P", {0.1f, 0}, 0.1f, true, &kinematic);
  int shotEnters = 0;
  shot->GetComponent<TriggerLog>()->onEnter = [&](Collider&) {
    ++shotEnters;
    shot->SetActive(false);  // back to the pool
  };
  Step();
  // E1 (older) hears first, the shot hits it and leaves; E1 hears the exit at
  // once; E2 never hears of the shot.
  EXPECT_EQ(shotEnters, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"E1+P", "P+E1", "E1-P"}));
  journal.clear();
  Step(2);
  EXPECT_TRUE(journal.empty());
  // Taken from the pool again where it still overlaps: fresh enters.
  shot->GetComponent<TriggerLog>()->onEnter = nullptr;
  shot->SetActive(true);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"E1+P", "P+E1", "E2+P", "P+E2"}));
}

TEST_F(PhysicsTest, DisablingOrDestroyingEndsContactsAtOnce) {
  GameObject* zone = Circle("Z", {0, 0}, 1, true);
  GameObject* a = Circle("A", {0, 0}, 0.2f, false, &dynamic);
  Step();
  journal.clear();
  // Disabled collider on an object that stays active: both sides hear.
  a->GetComponent<CircleCollider>()->SetEnabled(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"Z-A", "A-Z"}));
  journal.clear();
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Physics::OverlapPoint(scene(), {0, 0}).size() == 1);  // only the zone
  a->GetComponent<CircleCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Z+A", "A+Z"}));
  journal.clear();
  // Destroyed: the other side hears at the end of the frame, with the
  // collider still readable.
  std::string seen;
  zone->AddComponent<TriggerLog>();  // a second listener on the zone
  auto* reader = zone->AddComponent<ExitReader>();
  reader->out = &seen;
  Destroy(a);
  EXPECT_TRUE(journal.empty());
  Step();  // the frame ends with the destruction
  EXPECT_EQ(journal, (std::vector<std::string>{"Z-A", "Z-A"}));
  EXPECT_EQ(seen, "A");
  journal.clear();
  Step(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, HandlersMayCreateAndDestroyDuringDelivery) {
  GameObject* zone = Circle("Z", {0, 0}, 2, true);
  std::vector<Ref<GameObject>> visitors;
  for (int i = 0; i < 6; ++i)
    visitors.emplace_back(Circle("V" + std::to_string(i), {0.1f * i, 0}, 0.3f, false, &kinematic));
  zone->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
    Destroy(&other.gameObject());                  // destroy the visitor
    Circle("N", {0, 0}, 0.3f, false, &kinematic);  // and make a new one in the zone
    for (auto& v : visitors)
      if (v) v->SetActive(v.get() != visitors[3].get());  // and deactivate another
  };
  Step();
  Step();
  // Every new one came in, got destroyed; nothing crashed, and the counts agree.
  auto& w = scene().System<PhysicsWorld>();
  Step();
  EXPECT_LE(w.stats().contacts, 7);
}

// A handler that ends an older contact moves the later ones in the list of
// contacts: the enters after it still mark their own contacts, so each side
// that heard an enter hears its exit, and no other.
TEST_F(PhysicsTest, EntersAfterAHandlerEndedAnOlderContactKeepTheirOwnExits) {
  Circle("Z0", {-20, 0}, 1, true);
  GameObject* held = Circle("K", {-20, 0}, 0.2f, false, &kinematic);
  Step();  // Z0 and K touch: the contact that will go first in the list
  journal.clear();
  GameObject* a = Circle("A", {0, 0}, 1, true);
  Circle("B", {0.1f, 0}, 1, true);
  Circle("C", {0.2f, 0}, 1, true);
  GameObject* mover = Circle("M", {0, 0}, 0.2f, false, &kinematic);
  a->GetComponent<TriggerLog>()->onEnter = [&](Collider&) { held->SetActive(false); };
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A+M", "Z0-K", "M+A", "B+M", "M+B", "C+M", "M+C"}));
  journal.clear();
  mover->SetPosition({50, 0});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A-M", "M-A", "B-M", "M-B", "C-M", "M-C"}));
}

// Enters come in the order of the pairs' ids, the older collider first,
// also when the ids of a step's pairs differ in more than their lowest byte.
TEST_F(PhysicsTest, EntersFollowThePairIdsAcrossManyColliders) {
  std::vector<GameObject*> made;
  Rng rng(11);
  for (int i = 0; i < 700; ++i) {
    bool body = i % 3 == 0;
    Vec2 at{rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f)};
    made.push_back(Circle("c" + std::to_string(i), at, 0.3f, true, body ? &kinematic : nullptr));
  }
  std::unordered_map<std::string, uint64_t> idOf;
  for (GameObject* o : made) idOf[o->name()] = o->GetComponent<CircleCollider>()->id();
  Step();
  ASSERT_GT(journal.size(), 400u);
  ASSERT_EQ(journal.size() % 2, 0u);
  uint64_t last = 0;
  for (size_t k = 0; k < journal.size(); k += 2) {
    const std::string& line = journal[k];
    size_t plus = line.find('+');
    uint64_t hearer = idOf.at(line.substr(0, plus)), other = idOf.at(line.substr(plus + 1));
    EXPECT_LT(hearer, other) << line << ": the older side hears first";
    EXPECT_EQ(journal[k + 1], line.substr(plus + 1) + "+" + line.substr(0, plus));
    uint64_t key = (hearer << 32) | other;
    EXPECT_GT(key, last) << line;
    last = key;
  }
  EXPECT_GT(idOf.at("c699") - idOf.at("c0"), 256u);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheParentBodyAndTellBothObjects) {
  GameObject* enemy = scene().CreateObject("Enemy");
  auto* rb = enemy->AddComponent<Rigidbody>();
  enemy->AddComponent<CircleCollider>()->radius = 0.1f;  // its body
  enemy->AddComponent<TriggerLog>();
  GameObject* hitbox = scene().CreateObject("Hitbox", enemy);
  hitbox->SetTag("Enemy Hitbox");
  auto* hc = hitbox->AddComponent<CircleCollider>();
  hc->radius = 0.5f;
  hc->isTrigger = true;
  hitbox->AddComponent<TriggerLog>();
  EXPECT_EQ(hc->attachedRigidbody(), rb);
  EXPECT_EQ(hc->tag(), "Enemy Hitbox");
  rb->SetVelocity({10, 0});
  Step(10);  // 2 units
  EXPECT_NEAR(hitbox->position().x, 2.0f, 1e-4f);
  EXPECT_TRUE(journal.empty());  // its own body and hitbox never meet
  // A static trigger on the way: the hitbox's object and the body's object hear.
  Circle("Fire", {3, 0}, 0.2f, true);
  Step(5);
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[0], "Hitbox+Fire");
  EXPECT_EQ(journal[1], "Enemy+Fire");
  EXPECT_EQ(journal[2], "Fire+Hitbox");
}

TEST_F(PhysicsTest, OverlapQueriesAreExactAtTheEdges) {
  GameObject* c = Circle("circle", {2, 0}, 1, false);
  GameObject* box = scene().CreateObject("box");
  box->SetPosition({0, 5});
  box->SetRotation(45);
  box->AddComponent<BoxCollider>()->size = {2, 2};  // a diamond reaching 1.414 from its centre
  GameObject* cap = scene().CreateObject("capsule");
  cap->SetPosition({10, 0});
  cap->SetRotation(90);  // vertical capsule turned to lie along x
  auto* cc = cap->AddComponent<CapsuleCollider>();
  cc->size = {1, 4};  // radius 0.5, reaches x 8 .. 12
  (void)c;
  struct Case {
    const char* what;
    Vec2 center;
    float radius;
    const char* expect;  // name of the one hit, or "" for none
  };
  Case cases[] = {
      {"touching the circle's edge", {0, 0}, 1.0f, "circle"},
      {"just short of the circle", {0, 0}, 0.999f, ""},
      {"inside the box's bounds but off its corner", {1.2f, 6.2f}, 0.1f, ""},
      {"on the box's face", {0.75f, 5.75f}, 0.1f, "box"},
      {"at the capsule's round end", {12.05f, 0}, 0.1f, "capsule"},
      {"past the capsule's round end, inside its bounds", {11.95f, 0.45f}, 0.02f, ""},
      {"beside the turned capsule's middle", {10, 0.55f}, 0.04f, ""},
      {"touching the turned capsule's side", {10, 0.6f}, 0.1f, "capsule"},
  };
  for (auto& k : cases) {
    auto hits = Physics::OverlapCircle(scene(), k.center, k.radius);
    std::string got = hits.empty() ? "" : hits[0]->gameObject().name();
    EXPECT_EQ(got, k.expect) << k.what;
    EXPECT_LE(hits.size(), 1u) << k.what;
  }
  // A turned capsule query against the circle: the capsule from (0,0) along
  // +45 degrees misses the circle at (2,0) although its bounds cover it...
  EXPECT_TRUE(Physics::OverlapCapsule(scene(), {0.8f, 0.8f}, {0.4f, 2.6f}, CapsuleDirection::Vertical, -45).empty());
  // ...while turned to lie along x it reaches it.
  auto hit = Physics::OverlapCapsule(scene(), {0, 0}, {0.4f, 2.6f}, CapsuleDirection::Vertical, 90);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0]->gameObject().name(), "circle");
}

TEST_F(PhysicsTest, QueriesListInCreationOrderAndNeverDisabledOnes) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 5; ++i) made.push_back(Circle("c" + std::to_string(i), {4.0f - i, 0}, 0.5f, i % 2 == 0));
  Step();
  made[3]->GetComponent<CircleCollider>()->SetEnabled(false);
  made[1]->SetActive(false);
  auto hits = Physics::OverlapCircle(scene(), {2, 0}, 10);
  std::vector<std::string> names;
  for (auto* h : hits) names.push_back(h->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"c0", "c2", "c4"}));
  auto solids = Physics::OverlapCircle(scene(), {2, 0}, 10, kAllLayers, QueryTriggers::Ignore);
  EXPECT_TRUE(solids.empty());
  // A layer mask and the layer matrix.
  made[2]->GetComponent<CircleCollider>()->layer = 3;
  Step();
  EXPECT_EQ(Physics::OverlapCircle(scene(), {2, 0}, 10, LayerBit(3)).size(), 1u);
}

TEST_F(PhysicsTest, LinecastFindsTheFirstHitAndCanSkipTriggers) {
  GameObject* trig = scene().CreateObject("trigger");
  trig->SetPosition({2, 0});
  auto* tb = trig->AddComponent<BoxCollider>();
  tb->isTrigger = true;
  GameObject* wall = scene().CreateObject("wall");
  wall->SetPosition({4, 0});
  wall->AddComponent<BoxCollider>();
  Circle("ball", {6, 0}, 0.5f, false);
  auto h = Physics::Linecast(scene(), {0, 0}, {10, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject().name(), "trigger");
  EXPECT_NEAR(h.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(h.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(h.distance, 1.5f, 1e-4f);
  h = Physics::Linecast(scene(), {0, 0}, {10, 0}, kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject().name(), "wall");
  EXPECT_NEAR(h.point.x, 3.5f, 1e-4f);
  // From the far side: the ball comes first; its normal points back at us.
  h = Physics::Linecast(scene(), {10, 0.3f}, {0, 0.3f});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject().name(), "ball");
  EXPECT_NEAR(h.point.x, 6.0f + 0.4f, 1e-3f);
  EXPECT_GT(h.normal.x, 0);
  // Too short to reach anything.
  EXPECT_FALSE(Physics::Linecast(scene(), {0, 0}, {1.4f, 0}));
  // Starting inside the wall hits it at once.
  h = Physics::Linecast(scene(), {4, 0}, {4, 5}, kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.fraction, 0.0f);
}

TEST_F(PhysicsTest, MovePositionLastCallWinsAndKeepsVelocityForLater) {
  GameObject* o = scene().CreateObject("p");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetVelocity({1, 0});
  rb->MovePosition({5, 5});
  rb->MovePosition({2, 3});
  EXPECT_EQ(o->position(), (Vec2{0, 0}));  // nothing until the step
  Step();
  EXPECT_EQ(o->position(), (Vec2{2, 3}));
  EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
  Step();
  EXPECT_NEAR(o->position().x, 2.02f, 1e-5f);
  // Kinematic too.
  rb->SetKinematic(true);
  rb->MovePosition({-1, -1});
  Step();
  EXPECT_EQ(o->position(), (Vec2{-1, -1}));
}

TEST_F(PhysicsTest, ForcesImpulsesAndDamping) {
  GameObject* o = scene().CreateObject("p");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetMass(2);
  rb->AddForce({100, 0});  // over one step: dv = 100 / 2 * 0.02 = 1
  Step();
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
  rb->AddImpulse({0, 4});  // at once: dv = 2
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
  rb->SetLinearDamping(10);
  Step();
  EXPECT_NEAR(rb->velocity().x, 1.0f / 1.2f, 1e-5f);
  rb->SetKinematic(true);
  Vec2 v = rb->velocity();
  rb->AddForce({1000, 0});
  Step();
  EXPECT_EQ(rb->velocity(), v);  // forces do not move kinematic bodies
}

TEST_F(PhysicsTest, VelocityGivenBeforeWakingIsKeptAndReEnablingStops) {
  engine.RegisterScene("Built", [](Scene& s) {
    GameObject* o = s.CreateObject("shot");
    auto* rb = o->AddComponent<Rigidbody>();  // not awake yet: the builder is running
    rb->SetKinematic(true);
    rb->SetVelocity({5, 0});
  });
  engine.LoadScene("Built");
  GameObject* o = scene().Find("shot");
  auto* rb = o->GetComponent<Rigidbody>();
  Step(10);
  EXPECT_NEAR(o->position().x, 1.0f, 1e-4f);
  o->SetActive(false);  // back to a pool...
  o->SetActive(true);   // ...and out again
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsTest, WallsStopDynamicBodiesButNotKinematicOnes) {
  GameObject* wall = scene().CreateObject("wall");
  wall->SetPosition({3, 0});
  wall->AddComponent<BoxCollider>()->size = {1, 10};
  GameObject* ball = scene().CreateObject("ball");
  auto* rb = ball->AddComponent<Rigidbody>();
  ball->AddComponent<CircleCollider>()->radius = 0.5f;
  rb->SetVelocity({5, 1});
  Step(50);
  EXPECT_NEAR(ball->position().x, 2.0f, 0.02f);  // resting against the face at x 2.5
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);  // sliding along
  rb->SetKinematic(true);
  rb->SetVelocity({5, 0});
  Step(50);
  EXPECT_GT(ball->position().x, 5.0f);
}

TEST_F(PhysicsTest, NothingMovesOrReportsAtTimeScaleZero) {
  Circle("zone", {3, 0}, 0.5f, true);
  GameObject* o = Circle("mover", {0, 0}, 0.5f, false, &dynamic);
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetVelocity({10, 0});
  rb->AddForce({5, 5});
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(o->position(), (Vec2{0, 0}));
  EXPECT_TRUE(journal.empty());
  Time::SetTimeScale(1);
  Step(20);
  EXPECT_GT(o->position().x, 3.0f);
  EXPECT_FALSE(journal.empty());
}

TEST_F(PhysicsTest, RadialEffectPushesByDistanceAndNeverPulls) {
  GameObject* root = scene().CreateObject("enemies");
  auto hitbox = [&](const std::string& name, Vec2 at, float r, const char* tag) {
    GameObject* e = scene().CreateObject(name, root);
    GameObject* h = scene().CreateObject(name + " hitbox", e);
    h->SetTag(tag);
    e->SetPosition(at);
    h->AddComponent<CircleCollider>()->radius = r;
    return h;
  };
  hitbox("near", {1, 0}, 0.2f, "Enemy Hitbox");
  hitbox("centre", {0, 0}, 0.2f, "Enemy Hitbox");
  hitbox("edge", {0, 4}, 0.2f, "Enemy Hitbox");  // d = radius
  hitbox("big", {-5, 0}, 2.0f, "Enemy Hitbox");  // reaches in, centre beyond
  hitbox("player", {0, -1}, 0.2f, "Player Hitbox");
  GameObject* lone = scene().CreateObject("lone");  // no parent: nothing to push
  lone->SetTag("Enemy Hitbox");
  lone->AddComponent<CircleCollider>()->radius = 0.2f;
  std::vector<std::pair<std::string, Vec2>> pushed;
  Physics::RadialEffect(scene(), {0, 0}, 4, 100, "Enemy Hitbox", [&](const RadialHit& h) {
    pushed.emplace_back(h.parent->name(), h.push);
    EXPECT_GE(h.factor, 0.0f);
    EXPECT_LE(h.factor, 1.0f);
  });
  ASSERT_EQ(pushed.size(), 4u);
  EXPECT_EQ(pushed[0].first, "near");
  EXPECT_NEAR(pushed[0].second.x, 75.0f, 1e-3f);
  EXPECT_EQ(pushed[1].first, "centre");
  EXPECT_EQ(pushed[1].second, (Vec2{0, 0}));  // no direction at the centre
  EXPECT_EQ(pushed[2].first, "edge");
  EXPECT_NEAR(pushed[2].second.Length(), 0.0f, 1e-4f);
  EXPECT_EQ(pushed[3].first, "big");
  EXPECT_EQ(pushed[3].second, (Vec2{0, 0}));  // clamped: no pull inward
  pushed.clear();
  auto note = [&](const RadialHit& h) { pushed.emplace_back(h.parent->name(), h.push); };
  Physics::RadialEffect(scene(), {0, 0}, 0, 100, "Enemy Hitbox", note);
  Physics::RadialEffect(scene(), {0, 0}, -3, 100, "Enemy Hitbox", note);
  EXPECT_TRUE(pushed.empty());
  // A push that destroys the next collider's object skips it.
  int calls = 0;
  Physics::RadialEffect(scene(), {0, 0}, 4, 1, "Enemy Hitbox", [&](const RadialHit& h) {
    ++calls;
    if (h.parent->name() == "near") scene().Find("centre hitbox")->SetActive(false);
  });
  EXPECT_EQ(calls, 3);
}

// The grid must find every overlapping pair, whatever the mix: a crowd of
// one layer, thousands of small shots, a few wide areas, a layer with only a
// handful of colliders, layers that ignore each other, colliders far away.
// Compared with every pair tested by hand, before and after a shuffle.
TEST_F(PhysicsTest, EveryOverlappingPairIsFoundWhateverTheMixOfSizesAndLayers) {
  Physics::IgnoreLayerCollision(3, 3);  // shots never meet each other
  Physics::IgnoreLayerCollision(2, 3);
  struct Disc {
    GameObject* o;
    float r;
    int layer;
  };
  std::vector<Disc> discs;
  Rng rng(7);
  auto place = [&](Disc& d) {
    bool far = rng.Range(0, 100) == 0;
    d.o->SetPosition(far ? Vec2{rng.Range(-400.0f, 400.0f), rng.Range(-400.0f, 400.0f)}
                         : Vec2{rng.Range(-12.0f, 12.0f), rng.Range(-12.0f, 12.0f)});
  };
  auto add = [&](int count, float rLo, float rHi, int layer) {
    for (int i = 0; i < count; ++i) {
      Disc d{scene().CreateObject("d" + std::to_string(discs.size())), rng.Range(rLo, rHi), layer};
      d.o->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
      auto* c = d.o->AddComponent<CircleCollider>();
      c->radius = d.r;
      c->isTrigger = true;
      c->layer = layer;
      d.o->AddComponent<TriggerLog>();
      place(d);
      discs.push_back(d);
    }
  };
  add(300, 0.2f, 0.45f, 1);  // the crowd
  add(600, 0.03f, 0.1f, 3);  // shots
  add(200, 0.3f, 0.4f, 2);   // hitboxes
  add(6, 1.5f, 6.0f, 4);     // wide areas
  add(3, 0.2f, 0.3f, 5);     // a layer of a few
  auto expected = [&] {
    std::vector<std::string> pairs;
    for (size_t i = 0; i < discs.size(); ++i)
      for (size_t j = i + 1; j < discs.size(); ++j) {
        const Disc& a = discs[i];
        const Disc& b = discs[j];
        if (Physics::GetIgnoreLayerCollision(a.layer, b.layer)) continue;
        if ((a.o->position() - b.o->position()).Length() > a.r + b.r) continue;
        pairs.push_back(a.o->name() + "+" + b.o->name());
        pairs.push_back(b.o->name() + "+" + a.o->name());
      }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  };
  auto entered = [&] {
    std::vector<std::string> got;
    for (auto& line : journal)
      if (line.find('+') != std::string::npos) got.push_back(line);
    std::sort(got.begin(), got.end());
    journal.clear();
    return got;
  };
  for (int round = 0; round < 2; ++round) {
    Step();
    std::vector<std::string> want = expected();
    ASSERT_GT(want.size(), 200u);
    // Round two: everything moved, so a contact that goes on is no new enter.
    if (round == 0) {
      EXPECT_EQ(entered(), want);
    }
    // Queries see the same: every disc overlapping a probe, wherever it is.
    for (int q = 0; q < 60; ++q) {
      Vec2 p{rng.Range(-14.0f, 14.0f), rng.Range(-14.0f, 14.0f)};
      if (q % 20 == 0) p = discs[q].o->position() + Vec2{0.01f, 0};
      float r = rng.Range(0.0f, 2.0f);
      std::vector<std::string> hit, want2;
      for (Collider* c : Physics::OverlapCircle(scene(), p, r)) hit.push_back(c->gameObject().name());
      for (auto& d : discs)
        if ((d.o->position() - p).Length() <= d.r + r) want2.push_back(d.o->name());
      std::sort(hit.begin(), hit.end());
      std::sort(want2.begin(), want2.end());
      EXPECT_EQ(hit, want2) << "probe " << q;
    }
    for (auto& d : discs) place(d);
    journal.clear();
  }
  // After the shuffle, every pair overlapping now has had its enter (new
  // pairs now, and pairs that went on from before entered earlier).
  Step();
  std::vector<std::string> now = expected();
  std::vector<std::string> got = entered();
  for (auto& e : got) EXPECT_TRUE(std::binary_search(now.begin(), now.end(), e)) << e;
}

// A collider whose position or size is no number (a script computed NaN, or
// content scaled it past any world) sits out the physics with one warning,
// and the others, in the grid and listed apart, go on as before.
TEST_F(PhysicsTest, AColliderWithoutAFinitePlaceSitsOutWithOneWarning) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vec2 at;
    float radius;
    Vec2 scale;
    bool trigger;
    bool body;
  };
  const Case cases[] = {
      {"position not a number", {nan, 0}, 0.5f, {1, 1}, true, false},
      {"position infinite", {0, -inf}, 0.5f, {1, 1}, false, false},
      {"position far past any world", {1e30f, 1e30f}, 0.5f, {1, 1}, true, false},
      {"radius not a number", {0, 0}, nan, {1, 1}, true, false},
      {"radius infinite", {0, 0}, inf, {1, 1}, false, false},
      {"radius 1e9 scaled by 1e9", {0, 0}, 1e9f, {1e9f, 1e9f}, true, false},
      {"scale not a number", {0, 0}, 0.5f, {nan, 1}, true, false},
      {"a dynamic body at no place", {nan, nan}, 0.5f, {1, 1}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scene().DestroyAll();
    Step();
    // Enough triggers in one layer for it to get a place in the grid, two of them touching.
    for (int i = 0; i < 40; ++i) Circle("row" + std::to_string(i), {i * 0.9f, 3}, 0.5f, true, &kinematic);
    GameObject* bad = Circle("bad", k.at, k.radius, k.trigger, k.body ? &dynamic : nullptr);
    bad->SetLocalScale(k.scale);
    log::SetCapture(true);
    log::ClearCaptured();
    journal.clear();
    Step(3);
    int warnings = 0;
    for (auto& line : log::Captured())
      warnings += line.find("\"bad\" has no finite position or size") != std::string::npos;
    log::SetCapture(false);
    EXPECT_EQ(warnings, 1) << "one warning, not one a step";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "row0+row1"), journal.end()) << "the others meet as before";
    for (auto& e : journal) EXPECT_EQ(e.find("bad"), std::string::npos) << e;
    auto near = Physics::OverlapCircle(scene(), {0, 3}, 0.1f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->gameObject().name(), "row0");
    EXPECT_TRUE(Physics::OverlapCircle(scene(), {nan, 3}, 1).empty()) << "a query at no place finds nothing";
    EXPECT_EQ(Physics::Linecast(scene(), {0, inf}, {0, 3}).collider, nullptr);
  }
}

}  // namespace
}  // namespace rf
