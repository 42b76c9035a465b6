/*
 * Looks up the wanted part in the scene on every call and then forwards to it. No pointer is kept
 * between calls, so a part that is replaced or destroyed leaves nothing stale here, at the price
 * of a search each time.
 */
#include "weapons/run_links.h"

#include "common/camera_rig.h"
#include "common/player_level.h"
#include "common/run_controller.h"
#include "platform/camera.h"
#include "weapons/drop_pools.h"

namespace rf::links {
namespace {
IRunController* Controller(Scene& scene) { return scene.FindObjectOfType<IRunController>(); }
}  // namespace

GameObject* ObjectsParent(Scene& scene) {
  IRunController* run = Controller(scene);
  return run ? run->GetObjectsParent() : nullptr;
}

void EnemiesFallBack(Scene& scene) {
  if (IRunController* run = Controller(scene)) run->EnemiesFallBack();
}

void SetPauseMenuIntractabl(Scene& scene, bool on) {
  if (IRunController* run = Controller(scene)) run->SetPauseMenuIntractabl(on);
}

void OnPlayerEnd(Scene& scene) {
  if (IRunController* run = Controller(scene)) run->OnPlayerEnd();
}

int UnsafeCrystals(Scene& scene) {
  IRunController* run = Controller(scene);
  return run ? run->UnsafeCrystals() : 0;
}

// The result tells whether a controller took the change, not whether the count was accepted as
// given.
bool ChangeCrystalCount(Scene& scene, int count) {
  IRunController* run = Controller(scene);
  if (!run) return false;
  run->ChangeCrystalCount(count);
  return true;
}

void StopSpawn(Scene& scene) {
  if (IRunController* run = Controller(scene)) run->StopSpawn();
}

CrystalItem* TakeCrystal(Scene& scene) {
  DropPools* pools = scene.FindObjectOfType<DropPools>(true);
  // The pools object can be found before its pools are built, and taking a crystal then would be
  // too early.
  if (!pools || !pools->built) return nullptr;
  return pools->CrystalPool.Get();
}

int PlayerLevel(Scene& scene) {
  auto* levels = scene.FindObjectOfType<IPlayerLevel>();
  return levels ? levels->GetPlayerLevel() : 0;
}

bool GetXP(Scene& scene, float xp) {
  auto* levels = scene.FindObjectOfType<IPlayerLevel>();
  if (!levels) return false;
  levels->GetXP(xp);
  return true;
}

void CameraShake(Scene& scene, float strength, float duration) {
  if (ICameraRig* rig = scene.FindObjectOfType<ICameraRig>()) rig->Shake(strength, duration);
}

// A camera rig, when there is one, decides how to apply the size; the main camera is set directly
// only without it.
void SetCamSize(Scene& scene, float viewSize) {
  if (ICameraRig* rig = scene.FindObjectOfType<ICameraRig>()) {
    rig->SetCamSize(viewSize);
    return;
  }
  if (Camera* cam = Camera::main()) cam->orthographicSize = viewSize;
}

}  // namespace rf::links
