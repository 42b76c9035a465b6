/*
 * Credits one flower to the run controller on collection, then gives the pickup back or destroys
 * it.
 */
#include "weapons/crystal_flower.h"

#include "common/run_controller.h"
#include "platform/scene.h"
#include "platform/template_pool.h"

namespace rf {

void CrystalFlower::FindCollaborators() { gameManager = RefTo(scene().FindObjectOfType<IRunController>()); }

void CrystalFlower::OnGet() {
  ClearTrail();
  if (!gameManager) FindCollaborators();
  if (gameManager) gameManager->GetCrystalFlower(1);
  // A flower reused from the pool must not start out already flying.
  IntoPlayer = false;
  ReleaseShownOrDestroy(pool, *this);
}

}  // namespace rf
