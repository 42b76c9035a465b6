// Sending the bought drones away: each shows its empty battery, flies off
// and is destroyed (the healer with the item it carries), and nothing that
// a drone listened to calls it afterwards.
#include "loadout/dismissable_drone.h"

#include <gtest/gtest.h>

#include "drone_fixture.h"
#include "loadout/attacker_drone.h"
#include "loadout/healer_drone.h"
#include "loadout/mini_drone.h"

namespace rf::testing_loadout {
namespace {

struct DismissCase {
  const char* drone;
  bool carriesItem;  // a healer holding a healing item when sent away
};

class Dismissal : public DroneTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(Dismissal, TheDroneShowsItsBatteryFliesOffAndIsGone) {
  const DismissCase& c = GetParam();
  StartRun();
  const size_t levelListeners = levels().OnLevelUpEvent.size();
  Vec2 home = player().gameObject().position();
  GameObject* drone = Drone(c.drone, home + Vec2{1, 1});
  Ref<GameObject> alive = drone;
  Ref<GameObject> item;
  if (c.carriesItem) {
    item = Templates::Instantiate("Healing Item", drone->position() + Vec2{0, -0.3f}, 0, nullptr, &scene());
    ASSERT_TRUE(testing_support::StepUntil(engine, [&] { return drone->GetComponent<HealerDrone>()->haveItem; }));
  }
  Step(5);
  GameObject* battery = drone->Find("Battery");
  ASSERT_NE(battery, nullptr);
  EXPECT_FALSE(battery->activeSelf());
  auto* dismissable = drone->GetComponent<IDismissableDrone>();
  ASSERT_NE(dismissable, nullptr);
  dismissable->DeactivateDrone();
  EXPECT_TRUE(battery->activeSelf());
  Vec2 from = drone->position();
  Step(30);
  EXPECT_EQ(DronesInSummary(), 1) << "still there while it flies off";
  ASSERT_TRUE(alive);
  EXPECT_GT(Distance(drone->position(), from), 0.1f) << "on its way";
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return !alive; }, 60 * 30))
      << c.drone;
  EXPECT_FALSE(item) << "a carried item goes with the healer";
  EXPECT_EQ(DronesInSummary(), 0);
  // Nothing it listened to reaches it now.
  EXPECT_EQ(levels().OnLevelUpEvent.size(), levelListeners);
  SetLevel(3);
  Step(2);
}

INSTANTIATE_TEST_SUITE_P(Drones, Dismissal,
                         ::testing::Values(DismissCase{"Attacker Drone", false}, DismissCase{"Launcher Drone", false},
                                           DismissCase{"Defender Drone", false}, DismissCase{"Healer Drone", false},
                                           DismissCase{"Healer Drone", true}),
                         [](const auto& info) {
                           std::string n = info.param.drone;
                           n = n.substr(0, n.find(' '));
                           return n + (info.param.carriesItem ? "WithItem" : "");
                         });

TEST_F(DroneTest, ASentAwayAttackerFiresNoMore) {
  StartRun();
  Vec2 home = player().gameObject().position();
  AttackerDrone* d = Make<AttackerDrone>("Attacker Drone", home + Vec2{1, 1});
  Step();
  d->DeactivateDrone();
  TargetDummy* target = Target(d->gameObject().position() + Vec2{1.5f, 0});
  EXPECT_TRUE(NeverFires(d->ProjectilePool, 1.5));
  EXPECT_EQ(target->hits, 0);
}

// A mini drone taken away with its scene object: the player's and the level
// manager's events go on without it, and its shots still out end by themselves.
TEST_F(DroneTest, NoEventCallsAMiniDroneThatIsGone) {
  StartRun();
  Player& p = player();
  const size_t angle = p.OnChangeShootingAngle.size(), permit = p.OnCheckShootPermissions.size(),
               death = p.OnPlayerDeath.size(), level = levels().OnLevelUpEvent.size();
  MiniDrone* d = Make<MiniDrone>("Mini Drone", p.gameObject().position() + Vec2{0, 1});
  Aim({1, 0});
  Seconds(0.5);
  ASSERT_GT(d->ProjectilePool.InFlight(), 0);
  const void* pool = &d->ProjectilePool.pool();
  Destroy(&d->gameObject());
  Step();
  EXPECT_EQ(p.OnChangeShootingAngle.size(), angle);
  EXPECT_EQ(p.OnCheckShootPermissions.size(), permit);
  EXPECT_EQ(p.OnPlayerDeath.size(), death);
  EXPECT_EQ(levels().OnLevelUpEvent.size(), level);
  SetLevel(2);
  Seconds(2);  // its last shots fly out and end without their pool
  p.PlayerDeath();
  Step(2);
  for (Projectile* shot : scene().FindObjectsOfType<Projectile>(true))
    EXPECT_NE(static_cast<const void*>(shot->pool), pool) << "no shot keeps the pool of a drone that is gone";
}

}  // namespace
}  // namespace rf::testing_loadout
