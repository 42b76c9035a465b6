#include "weapons/healing_item.h"

#include <cmath>

#include "platform/scene.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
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
  player = scene().FindObjectOfType<Player>();
  if (!player) return;
  currentHealingAmount = player->currentHealingAmount;
  lifeDuration *= player->currentItemDurabilityMultyplier;
  Invoke("DestroyObject", lifeDuration);
}

void HealingItem::Update() {
  if (SpriteObject) SpriteObject->SetLocalPosition(PickupBob(targetPos, Time::time()));
}

void HealingItem::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player Item Collector")) return;
  if (collected_ || vanishing_) return;  // one heal per item
  // Touched before its set-up ran: set up now, so it heals by the player's amount.
  if (!initialised_) {
    CancelInvoke("lateInIt");
    lateInIt();
  }
  Player* p = player.get();
  if (!p) p = other.gameObject().GetComponentInParent<Player>();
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
