/*
 * Spawns one drone for each of the three levels. InIt prepares a ring of spawn offsets, and each
 * level calls SpawnDrone with its own follow position, which is passed on through the hook that
 * DroneSetup holds. InIt must therefore run before a level is switched on, or no drone appears.
 */
#include "player/upgrades/drone_specialist_upgrade.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "player/player.h"

namespace rf {

// Returns a reference, so assigning to the result installs the hook for all upgrades of this
// class. The function-local static is built on first use, which lets registration code run during
// static initialisation.
std::function<void(GameObject&, Vec2)>& DroneSpecialistUpgrade::DroneSetup() {
  static std::function<void(GameObject&, Vec2)> setup;
  return setup;
}

void DroneSpecialistUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("dronePrefab", dronePrefab)("spawnPosRadius", spawnPosRadius, Range{0, 1000})(
      "firstDronePos", firstDronePos, Range{-100, 100})("secondDronePos", secondDronePos, Range{-100, 100})(
      "thirdDronePos", thirdDronePos, Range{-100, 100});
}

void DroneSpecialistUpgrade::InIt() {
  Upgrade::InIt();
  // Cleared first so that a second set-up still leaves ten offsets.
  spawnOffsets.clear();
  for (int k = 0; k < 10; ++k) {
    // Steps of 36 degrees close the circle: k = 3 gives 108 degrees, about (-0.31, 0.95), or
    // (-4.6, 14.3) at radius 15. A radius changed later has no effect until InIt runs again.
    float a = 36.0f * static_cast<float>(k) * kDeg2Rad;
    spawnOffsets.push_back(Vec2{exact::Cos(a), exact::Sin(a)} * spawnPosRadius);
  }
}

GameObject* DroneSpecialistUpgrade::SpawnDrone(Vec2 targetOffset) {
  Player* p = player.get();
  // Empty offsets mean that InIt has not run, and there would be nothing to pick from.
  if (!p || spawnOffsets.empty()) return nullptr;
  Camera* cam = Camera::main();
  // The ring is centred on the camera, since it is the view the drone should enter from; without a
  // camera the player's position stands in.
  Vec2 base = cam ? cam->position() : p->gameObject().position();
  Vec2 at = base + spawnOffsets[Random::Range(0, static_cast<int>(spawnOffsets.size()))];
  if (!Templates::Exists(dronePrefab)) {
    log::Warning("DroneSpecialistUpgrade: no drone template \"" + dronePrefab + "\"");
    return nullptr;
  }
  const Template& t = Templates::Get(dronePrefab);
  float rotation = 0;
  if (t.description["rotation"].IsNumber()) rotation = t.description["rotation"].AsFloat();
  GameObject* drone = Templates::Instantiate(t, at, rotation, nullptr, &p->scene());
  if (auto& setup = DroneSetup()) setup(*drone, targetOffset);
  return drone;
}

// A drone is never taken away again.
void DroneSpecialistUpgrade::UpgradeLevel_1(bool activate) {
  if (activate) SpawnDrone(firstDronePos);
}
void DroneSpecialistUpgrade::UpgradeLevel_2(bool activate) {
  if (activate) SpawnDrone(secondDronePos);
}
void DroneSpecialistUpgrade::UpgradeLevel_3(bool activate) {
  if (activate) SpawnDrone(thirdDronePos);
}

}  // namespace rf
