/*
 * The drone looks for the free healing item nearest the player, eases over to it, picks it up by
 * touch and carries it to a spot beside the player. Each frame Update checks the touch or the held
 * item, then the target, then moves. TouchItem and LoseItem change haveItem, item and
 * nearestHealthItem together, so the three agree. Once DeactivateDrone sets runOut, Update only
 * hovers, eases to a fixed point and destroys the drone there.
 */
#include "loadout/healer_drone.h"

#include <cmath>

#include "common/tags.h"
#include "loadout/drone_motion.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/healing_item.h"

namespace rf {

namespace {
// An item another drone already holds, or one on its way out, is not free.
bool FreeItem(const GameObject& o) {
  if (o.destroying() || !o.activeInHierarchy()) return false;
  // A carried item is a child of its drone, so a HealerDrone among the ancestors means the item is
  // taken. This holds for the asking drone too, which is why FreeItemOrCarried makes an exception
  // for its own.
  for (const GameObject* up = o.parent(); up; up = up->parent())
    if (up->GetComponent<HealerDrone>()) return false;
  auto* heal = o.GetComponentInParent<HealingItem>();
  return !heal || (!heal->collected() && !heal->vanishing());
}

// The object carrying the item's component (its root), from one of its colliders.
GameObject& ItemRoot(Collider& c) {
  // The collider may sit on a child, and moving that child alone would leave the rest of the item
  // behind. With no HealingItem above it, the collider's own object stands in.
  auto* heal = c.gameObject().GetComponentInParent<HealingItem>();
  return heal ? heal->gameObject() : c.gameObject();
}
}  // namespace

void HealerDrone::Tune(Tuner& t) {
  t("moveSpeed", moveSpeed, Range{0, 100})("moveSpeedWithItem", moveSpeedWithItem, Range{0, 1000})(
      "searchRadius", searchRadius, Range{0, 1000})("fallBackRadius", fallBackRadius, Range{0, 1000});
  t("batteryObj", batteryObj)("body", body)("basePosToPlayer", basePosToPlayer, Range{-100, 100})(
      "releasePosToPlayer", releasePosToPlayer, Range{-100, 100});
  t("healingObjPos", healingObjPos, Range{-100, 100})("healingObjRotation", healingObjRotation, Range{-360, 360});
  t("pickUpRadius", pickUpRadius, Range{0, 100})("hoverAmplitude", hoverAmplitude, Range{0, 10})("pickUpSound",
                                                                                                 pickUpSound);
}

void HealerDrone::Awake() {
  battery_ = gameObject().Find(batteryObj);
  if (battery_) battery_->SetActive(false);
  body_ = gameObject().Find(body);
  if (body_) bodyRest_ = body_->localPosition();
  // The phase comes from the starting x, so drones created at different places bob out of step: x
  // = 2 gives 5.1.
  phase_ = static_cast<float>(gameObject().position().x) + 3.1f;
}

void HealerDrone::Start() { player = scene().FindObjectOfType<Player>(); }

void HealerDrone::Update() {
  if (body_) drone_motion::Hover(*body_, bodyRest_, hoverAmplitude, Time::time(), phase_);
  if (runOut) {
    Vec2 here = gameObject().position();
    // The ease slows as the gap shrinks, so coming within one unit counts as arrival. At rate 1 a
    // gap of 20 takes about 3 seconds to get there.
    gameObject().SetPosition(drone_motion::EaseToward(here, fallBackPos, Time::deltaTime(), 1));
    // The carried item is a child: it goes with the drone.
    if (Distance(gameObject().position(), fallBackPos) < 1) Destroy(&gameObject());
    return;
  }
  // Runs before the target test and Move, so an item picked up or lost in this frame already
  // decides where the drone heads.
  CheckTouch();
  // A target is kept for as long as it is free, so a nearer item that appears later does not
  // divert the drone.
  if (!nearestHealthItem)
    SearchItem();
  else if (!FreeItemOrCarried())
    nearestHealthItem.Reset();  // taken or gone: searched for again next frame
  Move();
}

bool HealerDrone::FreeItemOrCarried() const {
  GameObject* o = nearestHealthItem.get();
  if (!o) return false;
  // FreeItem would refuse the carried item because its parent is this drone, and the target would
  // be dropped while still in hand.
  if (haveItem && o == item.get()) return true;
  return FreeItem(*o);
}

void HealerDrone::Move() {
  Player* p = player.get();
  if (!p) return;
  Vec2 here = gameObject().position();
  Vec2 playerAt = p->gameObject().position();
  if (haveItem) {
    currentMoveTarget = playerAt + releasePosToPlayer;
    Vec2 to = currentMoveTarget - here;
    float step = moveSpeedWithItem * Time::deltaTime();
    float left = to.Length();
    // Carrying uses a steady speed instead of an ease. At speed 5 and a 0.02 s frame the step is
    // 0.1, so a gap of 0.08 lands exactly on the target. A gap of zero also takes this branch,
    // which avoids dividing by zero.
    gameObject().SetPosition(left <= step ? currentMoveTarget : here + to * (step / left));
  } else if (GameObject* target = nearestHealthItem.get()) {
    currentMoveTarget = target->position();
    gameObject().SetPosition(drone_motion::EaseToward(here, currentMoveTarget, Time::deltaTime(), moveSpeed));
  } else {
    currentMoveTarget = playerAt + basePosToPlayer;
    gameObject().SetPosition(drone_motion::EaseToward(here, currentMoveTarget, Time::deltaTime(), moveSpeed));
  }
}

void HealerDrone::SearchItem() {
  nearestHealthItem.Reset();
  Player* p = player.get();
  if (!p) return;
  Vec2 center = p->gameObject().position();
  // The search is centred on the player, so the drone's own distance from an item plays no part in
  // the choice.
  Physics::OverlapCircle(scene(), center, searchRadius, found_, Layers::QueryMask({layer_names::kPickups}));
  float best = INFINITY;
  for (Collider* c : found_) {
    if (!c->CompareTag(tags::kHealingItem)) continue;
    GameObject& o = ItemRoot(*c);
    if (!FreeItem(o)) continue;
    float d = Distance(center, o.position());
    if (d < best) {
      best = d;
      nearestHealthItem = &o;
    }
  }
}

void HealerDrone::CheckTouch() {
  if (haveItem) {
    GameObject* held = item.get();
    // The descendant test notices an item that has been moved to another parent while it was held.
    if (!held || held->destroying() || !held->activeInHierarchy() || !held->IsDescendantOf(&gameObject()))
      LoseItem();
    else if (auto* heal = held->GetComponent<HealingItem>(); heal && (heal->collected() || heal->vanishing()))
      LoseItem();
    return;
  }
  Physics::OverlapCircle(scene(), gameObject().position(), pickUpRadius, found_,
                         Layers::QueryMask({layer_names::kPickups}));
  // The first free item in reach is taken, even if it is not the one the drone was flying to.
  for (Collider* c : found_)
    if (c->CompareTag(tags::kHealingItem) && FreeItem(ItemRoot(*c))) {
      TouchItem(*c);
      return;
    }
}

void HealerDrone::TouchItem(Collider& other) {
  if (haveItem || !other.CompareTag(tags::kHealingItem)) return;
  GameObject& o = ItemRoot(other);
  if (!FreeItem(o)) return;
  // The parent is set first because the local position and rotation below are relative to it.
  o.SetParent(&gameObject(), false);
  o.SetLocalPosition(healingObjPos);
  o.SetLocalRotation(healingObjRotation);
  std::vector<SpriteRenderer*> sprites;
  o.GetComponentsInChildren(sprites, true);
  for (SpriteRenderer* r : sprites) r->sortingLayerName = "Drones";
  item = &o;
  // Pointing the target at the carried item keeps Update from searching while the drone's hands
  // are full.
  nearestHealthItem = &o;
  haveItem = true;
  PlaySoundClip(pickUpSound);
}

void HealerDrone::LoseItem() {
  // The item is only forgotten, neither destroyed nor moved to another parent.
  haveItem = false;
  item.Reset();
  nearestHealthItem.Reset();
}

void HealerDrone::DeactivateDrone() {
  // A second call would draw a new point and turn the drone in mid-flight.
  if (runOut) return;
  runOut = true;
  if (battery_) battery_->SetActive(true);
  // The point is fixed here and does not follow the player. With no player the drone leaves along
  // the x axis from where it is.
  if (Player* p = player.get())
    fallBackPos = drone_motion::FallBackPoint(p->gameObject(), fallBackRadius);
  else
    fallBackPos = gameObject().position() + Vec2{fallBackRadius, 0};
}

void HealerDrone::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(haveItem);
  h.Add(runOut);
}

}  // namespace rf
