#include "weapons/run_links.h"

#include "platform/camera.h"
#include "platform/messages.h"
#include "player/player_level_manager.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "weapons/crystal_item.h"

namespace rf::links {
namespace {
GameManager* Controller(Scene& scene) { return scene.FindObjectOfType<GameManager>(); }
}  // namespace

GameObject* ObjectsParent(Scene& scene) {
  GameManager* gm = Controller(scene);
  return gm ? gm->GetObjectsParent() : nullptr;
}

void GetCrystal(Scene& scene, int count) {
  if (GameManager* gm = Controller(scene)) gm->GetCrystal(count);
}

void CollectCrystalFlower(Scene& scene) {
  if (GameManager* gm = Controller(scene)) {
    gm->PlaySFX(gm->crystalFlowerCollectSound);
    gm->AddCrystalFlower(1);
  }
}

void EnemiesFallBack(Scene& scene) {
  if (GameManager* gm = Controller(scene)) gm->EnemiesFallBack();
}

void SetPauseMenuIntractabl(Scene& scene, bool on) {
  if (GameManager* gm = Controller(scene)) gm->SetPauseMenuIntractabl(on);
}

void OnPlayerEnd(Scene& scene) {
  if (GameManager* gm = Controller(scene)) gm->OnPlayerEnd();
}

void StopSpawn(Scene& scene) {
  if (auto* spawner = scene.FindObjectOfType<EnemySpawner>()) spawner->stopSpawn = true;
}

CrystalItem* TakeCrystal(Scene& scene) {
  PoolManager* pools = PoolManager::Instance.get();
  if (!pools || &pools->scene() != &scene) pools = scene.FindObjectOfType<PoolManager>();
  if (!pools || !pools->built) return nullptr;
  return pools->CrystalPool.Get();
}

int PlayerLevel(Scene& scene) {
  auto* levels = scene.FindObjectOfType<PlayerLevelManager>();
  return levels ? levels->currentLevel : 0;
}

bool GetXP(Scene& scene, float xp) {
  auto* levels = scene.FindObjectOfType<PlayerLevelManager>();
  if (!levels) return false;
  levels->GetXP(xp);
  return true;
}

void CameraShake(Scene& scene, float strength, float duration) {
  Messages::Send<float, float>(scene, "CameraFollowWithShake", "Shake", strength, duration);
}

void SetCamSize(Scene& scene, float viewSize) {
  if (Messages::Send<float>(scene, "CameraFollowWithShake", "SetCamSize", viewSize) > 0) return;
  if (Camera* cam = Camera::main()) cam->orthographicSize = viewSize;
}

}  // namespace rf::links
