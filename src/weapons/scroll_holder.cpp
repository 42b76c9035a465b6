#include "common/tags.h"
#include "weapons/scroll_holder.h"

#include "platform/scene.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/weapon_owner.h"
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
  player = RefTo(scene().FindObjectOfType<IWeaponOwner>());
  if (player) lifeDuration *= player->GetItemDurabilityMultyPlier();
  Invoke("DestroyObject", lifeDuration);
}

void ScrollHolder::Update() {
  if (SpriteObject) SpriteObject->SetLocalPosition(PickupBob(targetPos, Time::time()));
}

void ScrollHolder::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kPlayerItemCollector)) return;
  if (collected_ || vanishing_) return;  // one collection per scroll
  if (!initialised_) {
    CancelInvoke("lateInIt");
    lateInIt();
  }
  collected_ = true;
  scroll.OnCollectScroll();
  if (auto* collector = scene().FindObjectOfType<IScrollCollector>(true)) collector->OnGetScroll(scroll);
  DestroyObject();
}

void ScrollHolder::DestroyObject() {
  if (vanishing_) return;
  vanishing_ = true;
  CancelInvoke("DestroyObject");
  StartSequence("Vanish", ShrinkAndDestroy(gameObject(), destroySpeed));
}

}  // namespace rf
