// The drone specialist upgrade: its mini drones appear on the ring around
// the camera, and without a drone template nothing is made.
#include "player/upgrades/drone_specialist_upgrade.h"

#include "../upgrade_effects_fixture.h"
#include "platform/camera.h"

namespace rf::testing_run {
namespace {

TEST_F(UpgradeEffectsTest, MiniDronesAppearOnTheRingAroundTheCamera) {
  MakeRun(false);
  GameObject* cam = scene().CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->SetPosition({4, -2});
  Templates::Register("Test Drone", [](GameObject&) {});
  Vec2 offsetGiven;
  DroneSpecialistUpgrade::DroneSetup() = [&](GameObject&, Vec2 offset) { offsetGiven = offset; };
  auto drones = Make<DroneSpecialistUpgrade>();
  drones->dronePrefab = "Test Drone";
  ASSERT_EQ(drones->spawnOffsets.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    Vec2 expected = Vec2::FromAngleDeg(36.0f * k) * 15;
    EXPECT_NEAR(drones->spawnOffsets[k].x, expected.x, 1e-4) << k;
    EXPECT_NEAR(drones->spawnOffsets[k].y, expected.y, 1e-4) << k;
  }
  drones->UpgradeLevel_2(true);
  EXPECT_EQ(offsetGiven, drones->secondDronePos);
  GameObject* made = scene().Find("Test Drone");
  ASSERT_NE(made, nullptr);
  EXPECT_NEAR(Distance(made->position(), {4, -2}), 15, 1e-3);
  DroneSpecialistUpgrade::DroneSetup() = nullptr;
  // Without a drone template nothing is made, and nothing breaks.
  drones->dronePrefab = "No Such Drone";
  EXPECT_EQ(drones->SpawnDrone({0, 1}), nullptr);
}

}  // namespace
}  // namespace rf::testing_run
