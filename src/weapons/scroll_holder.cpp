#include "weapons/scroll_holder.h"

#include "platform/scene.h"
#include "platform/collider.h"
#include "platform/messages.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/shrink_away.h"
#include "weapons/healing_item.h"

namespace rf {

void ScrollHolder::Tune(Tuner& t) {
  t("targetPos", targetPos)("destroySpeed", destroySpeed)("lifeDuration", lifeDuration)("scroll", scroll);
}

void ScrollHolder::Awake() {
  BindOperation("lateInIt", [this] { lateInIt(); });
  BindOperation("DestroyObject", [this] { DestroyObject(); });
  SpriteObject = gameObject().Find("Sprite");
}

void ScrollHolder::Start() { Invoke("lateInIt", 0.01f); }

void ScrollHolder::lateInIt() {
  if (initialised_) return;
  initialised_ = true;
  player = scene().FindObjectOfType<Player>();
  if (player) lifeDuration *= player->currentItemDurabilityMultyplier;
  Invoke("DestroyObject", lifeDuration);
}

void ScrollHolder::Update() {
  if (SpriteObject) SpriteObject->SetLocalPosition(PickupBob(targetPos, Time::time()));
}

void ScrollHolder::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player Item Collector")) return;
  if (collected_ || vanishing_) return;  // one collection per scroll
  if (!initialised_) {
    CancelInvoke("lateInIt");
    lateInIt();
  }
  collected_ = true;
  scroll.OnCollectScroll();
  Messages::Send<const Scroll&>(scene(), "PlayerItemManager", "OnGetScroll", scroll);
  DestroyObject();
}

void ScrollHolder::DestroyObject() {
  if (vanishing_) return;
  vanishing_ = true;
  CancelInvoke("DestroyObject");
  StartSequence("Vanish", ShrinkAndDestroy(gameObject(), destroySpeed));
}

}  // namespace rf
