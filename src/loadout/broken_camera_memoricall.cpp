/*
 * Ties a burning ring and a change of view size to the time the item is held, with `active`
 * recording whether both are in force so that each is applied and undone once.
 */
#include "loadout/broken_camera_memoricall.h"

#include "loadout/summon_strikes.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/power_template.h"

namespace rf {

void BrokenCameraMemoricall::Tune(Tuner& t) {
  summons::TuneTemplateName(t, "hotZonePrefab", hotZonePrefab);
  t("viewSizeChangePercent", viewSizeChangePercent, Range{-90, 500});
}

// The run's player is found again at activation; the old one (and its ring)
// went with the old scene.
void BrokenCameraMemoricall::Initialize() {
  Memoricall::Initialize();
  player = nullptr;
  hotZone = nullptr;
  active = false;
}

void BrokenCameraMemoricall::OnMemoricallActivate() {
  Memoricall::OnMemoricallActivate();
  Scene* scene = runScene();
  // A repeated activation would change the view a second time, while letting go undoes it once.
  if (!scene || active) return;
  player = scene->FindObjectOfType<Player>();
  Player* p = player.get();
  // With no player, `active` stays false and letting go has nothing to undo.
  if (!p) return;
  active = true;
  hotZone = InstantiateTurnedAsTemplate(hotZonePrefab, p->gameObject().position(), nullptr, scene);
  p->ChangeViewSize(viewSizeChangePercent);
}

void BrokenCameraMemoricall::OnMemoricallDeactivate() {
  if (!active) return;
  active = false;
  // Percentages of the initial size cancel exactly: -10 takes a size of 10 to 9, and +10 brings it
  // back to 10.
  if (Player* p = player.get()) p->ChangeViewSize(-viewSizeChangePercent);
  if (GameObject* zone = hotZone.get()) Destroy(zone);
  hotZone = nullptr;
}

}  // namespace rf
