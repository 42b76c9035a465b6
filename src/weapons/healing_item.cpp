#include "common/tags.h"
#include "weapons/healing_item.h"

#include <cmath>

#include "platform/scene.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/weapon_owner.h"
#include "weapons/shrink_away.h"

namespace rf {

Vec2 PickupBob(Vec2 amplitude, double time) {
  float k = 1 - 2 * static_cast<float>(std::fabs(std::sin(time)));
  return amplitude * k;
}

void HealingItem::Tune(Tuner& t) {
  t("targetPos", targetPos)("destroySpeed", destroySpeed)("lifeDuration", lifeDuration);
  t("currentHealingAmount", currentHealingAmount);
}

void HealingItem::Awake() {
  BindOperation("lateInIt", [this] { lateInIt(); });
  BindOperation("DestroyObject", [this] { DestroyObject(); });
  SpriteObject = gameObject().Find("Sprite");
}

void HealingItem::Start() { Invoke("lateInIt", 0.01f); }

void HealingItem::lateInIt() {
  if (initialised_) return;
  initialised_ = true;
  player = RefTo(scene().FindObjectOfType<IWeaponOwner>());
  if (!player) return;
  currentHealingAmount = player->GetHealingAmount();
  lifeDuration *= player->GetItemDurabilityMultyPlier();
  Invoke("DestroyObject", lifeDuration);
}

void HealingItem::Update() {
  if (SpriteObject) SpriteObject->SetLocalPosition(PickupBob(targetPos, Time::time()));
}

void HealingItem::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kPlayerItemCollector)) return;
  if (collected_ || vanishing_) return;  // one heal per item
  // Touched before its set-up ran: set up now, so it heals by the player's amount.
  if (!initialised_) {
    CancelInvoke("lateInIt");
    lateInIt();
  }
  IWeaponOwner* p = player.get();
  if (!p) p = other.gameObject().GetComponentInParent<IWeaponOwner>();
  if (!p) return;
  collected_ = true;
  p->GetHealingItem(currentHealingAmount);
  DestroyObject();
}

void HealingItem::DestroyObject() {
  if (vanishing_) return;
  vanishing_ = true;
  CancelInvoke("DestroyObject");
  StartSequence("Vanish", ShrinkAndDestroy(gameObject(), destroySpeed));
}

}  // namespace rf
