#pragma once
// Mini drones: each level adds a drone that appears at the edge of the view
// (at one of ten points on a circle around the camera) and flies to its place
// beside the player. Drones stay for the rest of the run.
#include <functional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/vec2.h"
#include "player/upgrade.h"

namespace rf {

class GameObject;

class DroneSpecialistUpgrade : public Upgrade {
  RF_UPGRADE(DroneSpecialistUpgrade)
 public:
  std::string dronePrefab = "Mini Drone";
  float spawnPosRadius = 15;
  Vec2 firstDronePos{-1.2f, 0.9f};
  Vec2 secondDronePos{1.2f, 0.9f};
  Vec2 thirdDronePos{0.0f, 1.5f};

  // The ten spawn offsets, prepared at set-up: (cos 36k, sin 36k) * spawnPosRadius.
  std::vector<Vec2> spawnOffsets;

  // Hands a new drone its follow offset (the drone's own Setup). Set by the
  // drones' registration; without it the drone keeps its default offset.
  static std::function<void(GameObject& drone, Vec2 targetOffset)>& DroneSetup();

  void Tune(Tuner& t) override;
  void InIt() override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;

  // Makes one drone; returns it (null when there is no player).
  GameObject* SpawnDrone(Vec2 targetOffset);
};

}  // namespace rf
