/*
 * Carries a floor pickup from set-up to vanishing. A short timer, or an earlier touch, runs
 * lateInIt once, and DestroyObject starts the shrink once; the three protected flags keep repeated
 * timers and contacts from doing either again.
 */
#include "weapons/lying_pickup.h"

#include <cmath>

#include "common/tags.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/shrink_away.h"
#include "weapons/weapon_owner.h"

namespace rf {

// The factor k runs between 1 and -1: at time 0 the sprite sits at the full amplitude, and where
// the sine reaches 1 or -1 it sits at the negated amplitude.
Vec2 PickupBob(Vec2 amplitude, double time) {
  float k = 1 - 2 * static_cast<float>(std::fabs(exact::Sin(time)));
  return amplitude * k;
}

void LyingPickup::Tune(Tuner& t) {
  t("targetPos", targetPos, Range{-100, 100})("destroySpeed", destroySpeed, Range{0.001, 1000})(
      "lifeDuration", lifeDuration, Range{0, 3600});
}

void LyingPickup::Awake() {
  BindOperation("lateInIt", [this] { lateInIt(); });
  BindOperation("DestroyObject", [this] { DestroyObject(); });
  SpriteObject = gameObject().Find("Sprite");
}

void LyingPickup::Start() { Invoke("lateInIt", 0.01f); }

void LyingPickup::lateInIt() {
  if (initialised_) return;
  initialised_ = true;
  player = RefTo(scene().FindObjectOfType<IWeaponOwner>());
  SetUp();
}

void LyingPickup::Update() {
  if (SpriteObject) SpriteObject->SetLocalPosition(PickupBob(targetPos, Time::time()));
}

bool LyingPickup::Touched(Collider& other) {
  if (!other.CompareTag(tags::kPlayerItemCollector)) return false;
  if (collected_ || vanishing_) return false;  // collected once at the most
  // A touch can come before the timer, so the set-up is done here and the kind finds its player
  // already looked for.
  if (!initialised_) {
    CancelInvoke("lateInIt");
    lateInIt();
  }
  return true;
}

void LyingPickup::DestroyObject() {
  if (vanishing_) return;
  vanishing_ = true;
  // An item collected early still has its lifetime timer pending.
  CancelInvoke("DestroyObject");
  StartSequence("Vanish", ShrinkAndDestroy(gameObject(), destroySpeed));
}

}  // namespace rf
