/*
 * The heal amount and the lifetime are both taken from the player at set-up, so later upgrades
 * don't reach an item already lying there.
 */
#include "weapons/healing_item.h"

#include "platform/collider.h"
#include "platform/tuning.h"
#include "weapons/weapon_owner.h"

namespace rf {

void HealingItem::Tune(Tuner& t) {
  LyingPickup::Tune(t);
  t("currentHealingAmount", currentHealingAmount, Range{0, 1e6});
}

void HealingItem::SetUp() {
  if (!player) return;
  currentHealingAmount = player->GetHealingAmount();
  lifeDuration *= player->GetItemDurabilityMultyPlier();
  Invoke("DestroyObject", lifeDuration);
}

void HealingItem::OnTriggerEnter(Collider& other) {
  if (!Touched(other)) return;
  IWeaponOwner* p = player.get();
  // An item set up without a player heals whichever weapon owner stands above the touching
  // collider, by its tuned amount.
  if (!p) p = other.gameObject().GetComponentInParent<IWeaponOwner>();
  if (!p) return;
  collected_ = true;
  p->GetHealingItem(currentHealingAmount);
  DestroyObject();
}

}  // namespace rf
