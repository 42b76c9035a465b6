// Navigation agents: reaching a destination without overshooting, the
// actual velocity, stopping and disabling, warps, and a crowd that stays
// apart through its bodies.
#include "platform/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace rf {
namespace {

class NavTest : public ::testing::Test {
 protected:
  Scene& scene() { return engine.activeScene(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.clock().fixedDeltaTime);
  }
  NavAgent* Agent(Vec2 at, float radius = 0.3f, bool body = true) {
    GameObject* o = scene().CreateObject("agent");
    o->SetPosition(at);
    if (body) {
      o->AddComponent<Rigidbody>();
      o->AddComponent<CircleCollider>()->radius = radius;
    }
    return o->AddComponent<NavAgent>();
  }
  Engine engine{5};
};

TEST_F(NavTest, ReachesTheDestinationAtItsSpeedWithoutOvershooting) {
  for (bool body : {true, false}) {
    NavAgent* a = Agent({0, 0}, 0.3f, body);
    a->speed = 2;
    ASSERT_TRUE(a->SetDestination({3, 4}));  // 5 units: 2.5 s
    Step(50);                                // 1 s
    EXPECT_NEAR(Distance(a->gameObject().position(), {0, 0}), 2.0f, 1e-3f) << body;
    EXPECT_NEAR(a->velocity().Length(), 2.0f, 1e-3f) << body;
    EXPECT_NEAR(a->remainingDistance(), 3.0f, 1e-3f) << body;
    Step(200);
    EXPECT_NEAR(a->gameObject().position().x, 3.0f, 1e-4f) << body;
    EXPECT_NEAR(a->gameObject().position().y, 4.0f, 1e-4f) << body;
    EXPECT_NEAR(a->velocity().Length(), 0.0f, 1e-3f) << body;  // stands there
    Destroy(&a->gameObject());
    Step();
  }
}

TEST_F(NavTest, StoppedOrDisabledAgentsHoldAndWarpTeleports) {
  NavAgent* a = Agent({0, 0});
  a->speed = 5;
  a->stoppingDistance = 1;
  a->SetDestination({10, 0});
  a->isStopped = true;
  Step(10);
  EXPECT_EQ(a->gameObject().position(), (Vec2{0, 0}));
  a->isStopped = false;
  Step(150);
  EXPECT_NEAR(a->gameObject().position().x, 9.0f, 1e-4f);  // stops short by stoppingDistance
  a->SetEnabled(false);
  EXPECT_FALSE(a->SetDestination({-10, 0}));
  EXPECT_EQ(a->destination(), (Vec2{10, 0}));
  a->SetEnabled(true);
  a->Warp({-3, 0});
  EXPECT_EQ(a->gameObject().position(), (Vec2{-3, 0}));
  Step();
  EXPECT_NEAR(a->gameObject().position().x, -2.9f, 1e-4f);
  EXPECT_NEAR(a->velocity().x, 5.0f, 1e-3f);  // the warp is not counted as motion
}

TEST_F(NavTest, KnockBackAddsToTheAgentsMove) {
  NavAgent* a = Agent({0, 0});
  a->speed = 1;
  a->SetDestination({0, 100});
  auto* rb = a->GetComponent<Rigidbody>();
  rb->SetLinearDamping(5);
  rb->AddImpulse({10, 0});
  Step(50);
  EXPECT_GT(a->gameObject().position().x, 1.0f);           // pushed aside
  EXPECT_NEAR(a->gameObject().position().y, 1.0f, 1e-3f);  // still walking
}

TEST_F(NavTest, ACrowdChasingOnePointStaysApart) {
  std::vector<NavAgent*> crowd;
  const float r = 0.3f;
  for (int i = 0; i < 60; ++i) {
    float ang = i * 6.0f;
    NavAgent* a = Agent(Vec2::FromAngleDeg(ang) * (6.0f + (i % 3)), r);
    a->speed = 2.5f;
    crowd.push_back(a);
  }
  for (int s = 0; s < 400; ++s) {
    for (auto* a : crowd) a->SetDestination({0, 0});
    Step();
  }
  float minDist = 1e9f, maxFromCentre = 0;
  for (size_t i = 0; i < crowd.size(); ++i) {
    Vec2 p = crowd[i]->gameObject().position();
    maxFromCentre = std::max(maxFromCentre, p.Length());
    for (size_t j = i + 1; j < crowd.size(); ++j)
      minDist = std::min(minDist, Distance(p, crowd[j]->gameObject().position()));
  }
  // They pack around the point, pressing only a little into each other.
  EXPECT_GT(minDist, 2 * r * 0.9f);
  // And they packed around the point (60 circles of 0.3 fill a disc of about 2.5).
  EXPECT_LT(maxFromCentre, 4.0f);
  EXPECT_GT(scene().System<PhysicsWorld>().stats().crowdPairs, 0);
}

}  // namespace
}  // namespace rf
