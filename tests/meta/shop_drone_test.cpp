// The shop's greeter in the real gameplay scene: it comes at the stage end,
// arrives beside the player and scans once (spotlight and greeting),
// bobs while it hovers, and leaves when the next stage starts.
#include "meta/shop_drone.h"

#include "rest_shop_fixture.h"

namespace rf::testing_shop {
namespace {

TEST_F(RestShopTest, TheShopDroneArrivesScansOnceAndLeavesWithTheShop) {
  StartRun();
  ShopDrone* drone = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (drone = scene().FindObjectOfType<ShopDrone>()) != nullptr; }, 60 * 5));
  Ref<ShopDrone> alive(drone);
  GameObject* light = drone->gameObject().Find(drone->spotLightVfx);
  GameObject* greeting = drone->gameObject().Find(drone->greeting);
  ASSERT_NE(light, nullptr);
  ASSERT_NE(greeting, nullptr);
  Vec2 place = player().gameObject().position() + drone->targetPosToPlayer;
  EXPECT_FALSE(drone->scanning);
  ASSERT_TRUE(ReachShop());
  ASSERT_TRUE(alive);
  EXPECT_TRUE(drone->scanning) << "it has arrived by the time the shop opens";
  EXPECT_LT(Distance(drone->gameObject().position(), place), 0.5f);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_TRUE(greeting->activeSelf());
  // The hover bob stays within its band.
  GameObject* body = drone->gameObject().Find(drone->body);
  float y = body->localPosition().y;
  EXPECT_GE(y, drone->bodyTargetY - 0.3f - 1e-4f);
  EXPECT_LE(y, drone->bodyTargetY + 0.3f + 1e-4f);

  Continue();
  ASSERT_TRUE(alive);
  EXPECT_TRUE(drone->exit_);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_FALSE(greeting->activeSelf());
  bool scannedAgain = false;
  EXPECT_TRUE(StepUntil(
      [&] {
        if (alive && (light->activeSelf() || !drone->scanning)) scannedAgain = true;
        return !alive;
      },
      60 * 8))
      << "it goes once near its exit point";
  EXPECT_FALSE(scannedAgain);
}

}  // namespace
}  // namespace rf::testing_shop
