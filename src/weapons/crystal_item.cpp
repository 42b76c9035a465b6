/*
 * Credits crystalValue to the run controller on collection, then gives the pickup back to its pool
 * or destroys it.
 */
#include "weapons/crystal_item.h"

#include "common/run_controller.h"
#include "platform/scene.h"
#include "platform/template_pool.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void CrystalItem::Tune(Tuner& t) {
  CollectableItem::Tune(t);
  t("initCrystalValue", initCrystalValue, Range{0, 1e6});
}

void CrystalItem::FindCollaborators() { gameManager = RefTo(scene().FindObjectOfType<IRunController>()); }

void CrystalItem::InIt() {
  CollectableItem::InIt();
  // Each InIt restores the tuned amount, discarding any other value set before it.
  crystalValue = initCrystalValue;
}

void CrystalItem::OnGet() {
  ClearTrail();
  // Without a controller the crystal is still removed, but nothing is credited.
  if (!gameManager) FindCollaborators();
  if (gameManager) gameManager->GetCrystal(crystalValue);
  IntoPlayer = false;
  ReleaseShownOrDestroy(pool, *this);
}

}  // namespace rf
