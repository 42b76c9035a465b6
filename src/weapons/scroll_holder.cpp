/*
 * Gives the scroll pickup its lifetime and its collection.
 */
#include "weapons/scroll_holder.h"

#include "platform/scene.h"
#include "platform/tuning.h"
#include "weapons/weapon_owner.h"

namespace rf {

void ScrollHolder::Tune(Tuner& t) {
  LyingPickup::Tune(t);
  t("scroll", scroll);
}

void ScrollHolder::SetUp() {
  // Scaling in place relies on SetUp running once: a multiplier of 1.5 turns 30 s into 45 s.
  if (player) lifeDuration *= player->GetItemDurabilityMultyPlier();
  Invoke("DestroyObject", lifeDuration);
}

void ScrollHolder::OnTriggerEnter(Collider& other) {
  if (!Touched(other)) return;
  // Set before the collector is told, so another contact is refused.
  collected_ = true;
  scroll.OnCollectScroll();
  if (auto* collector = scene().FindObjectOfType<IScrollCollector>(true)) collector->OnGetScroll(scroll);
  DestroyObject();
}

}  // namespace rf
