#include "weapons/xp_item.h"

#include "platform/scene.h"
#include "platform/template_pool.h"
#include "platform/tuning.h"
#include "weapons/experience_counter.h"
#include "weapons/run_links.h"

namespace rf {

void XpItem::Tune(Tuner& t) {
  CollectableItem::Tune(t);
  t("xpAmount", xpAmount, Range{0, 1e6});
}

void XpItem::FindCollaborators() {}

// The scene's experience counter is made here, never from inside a physics
// callback (a scene system made while the systems are being stepped would
// disturb their loop).
void XpItem::Awake() { scene().System<ExperienceCounter>(); }

void XpItem::SetXpAmount(float xp) {
  xpAmount = xp;
  IntoPlayer = false;
}

void XpItem::OnGet() {
  ClearTrail();
  scene().System<ExperienceCounter>().Add(xpAmount);
  links::GetXP(scene(), xpAmount);
  ReleaseShownOrDestroy(pool, *this);
}

}  // namespace rf
