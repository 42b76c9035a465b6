#include "weapons/crystal_flower.h"

#include "platform/scene.h"
#include "common/run_controller.h"

namespace rf {

void CrystalFlower::FindCollaborators() { gameManager = RefTo(scene().FindObjectOfType<IRunController>()); }

void CrystalFlower::OnGet() {
  ClearTrail();
  if (!gameManager) FindCollaborators();
  if (gameManager) gameManager->GetCrystalFlower(1);
  IntoPlayer = false;
  if (pool) {
    if (gameObject().activeSelf()) pool->Release(this);
  } else {
    Destroy(&gameObject());
  }
}

}  // namespace rf
