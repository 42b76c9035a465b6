#pragma once
// The few calls the player, the guns and the pickups make into the run's
// other parts (run controller, pools, level manager, camera), in one place.
// Each goes through the small interface the part implements (common/,
// weapons/drop_pools.h) and does nothing when the part is not in the scene.
#include "platform/object.h"
#include "platform/scene.h"

namespace rf {

class CrystalItem;

namespace links {
// The run controller's ObjectsParent (drops and shots go under it); null: the scene root.
GameObject* ObjectsParent(Scene& scene);
// Run controller.
void EnemiesFallBack(Scene& scene);
void SetPauseMenuIntractabl(Scene& scene, bool on);
void OnPlayerEnd(Scene& scene);
// Crystals carried in this run (0 without a run controller).
int UnsafeCrystals(Scene& scene);
// Adds `count` (may be negative) to the carried crystals; false without a run controller.
bool ChangeCrystalCount(Scene& scene, int count);
// No more enemies are spawned.
void StopSpawn(Scene& scene);
// A crystal from the crystal pool (placed by the caller); null without pools.
CrystalItem* TakeCrystal(Scene& scene);
// The player's level (0 without a level manager).
int PlayerLevel(Scene& scene);
// Hands collected experience to the level manager; false when there is none.
bool GetXP(Scene& scene, float xp);
// Camera.
void CameraShake(Scene& scene, float strength, float duration);
void SetCamSize(Scene& scene, float viewSize);
}  // namespace links
}  // namespace rf
