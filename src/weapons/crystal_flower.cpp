#include "weapons/crystal_flower.h"

#include "platform/scene.h"
#include "run/game_manager.h"

namespace rf {

void CrystalFlower::FindCollaborators() { gameManager = scene().FindObjectOfType<GameManager>(); }

void CrystalFlower::OnGet() {
  ClearTrail();
  if (!gameManager) FindCollaborators();
  if (gameManager) {
    gameManager->PlaySFX(gameManager->crystalFlowerCollectSound);
    gameManager->AddCrystalFlower(1);
  }
  IntoPlayer = false;
  if (pool) {
    if (gameObject().activeSelf()) pool->Release(this);
  } else {
    Destroy(&gameObject());
  }
}

}  // namespace rf
