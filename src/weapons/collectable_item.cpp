/*
 * Moves a pickup to the player and reacts when the item collector touches it. Start, or a contact
 * that comes earlier, runs FindCollaborators and then InIt, once between them. GoTOPlayer sets
 * IntoPlayer, Update then flies the item toward the player, and OnTriggerEnter ends in the virtual
 * OnGet, where derived pickups do their own collecting.
 */
#include "weapons/collectable_item.h"

#include "common/tags.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/weapon_owner.h"

namespace rf {

void CollectableItem::Tune(Tuner& t) { t("absorbSpeed", absorbSpeed, Range{0, 1000}); }

void CollectableItem::Start() {
  // A contact may already have done the setup; a second InIt would clear IntoPlayer and stop a
  // flight under way.
  if (initialised_) return;
  FindCollaborators();
  InIt();
}

void CollectableItem::InIt() {
  initialised_ = true;
  if (IWeaponOwner* p = scene().FindObjectOfType<IWeaponOwner>()) player = &p->PlayerObject();
  trail = GetComponentInChildren<TrailRenderer>(true);
  IntoPlayer = false;
}

void CollectableItem::GoTOPlayer() {
  // Looks again for a player that was not found at start-up; Update stays idle as long as there is
  // none.
  if (!player) {
    if (IWeaponOwner* p = scene().FindObjectOfType<IWeaponOwner>()) player = &p->PlayerObject();
  }
  IntoPlayer = true;
}

void CollectableItem::SetScale(float scaleMultiplier) {
  gameObject().SetLocalScale({scaleMultiplier, scaleMultiplier});
}

void CollectableItem::ClearTrail() {
  if (trail) trail->Clear();
}

void CollectableItem::OnGet() { ClearTrail(); }

void CollectableItem::Update() {
  if (!IntoPlayer || !player) return;
  Vec2 here = gameObject().position();
  Vec2 target = player->position();
  Vec2 delta = target - here;
  float step = absorbSpeed * Time::deltaTime();
  float d = delta.Length();
  // At speed 10 and a frame of 0.02 seconds the step is 0.2, so an item 1 unit away covers a fifth
  // of the gap. Within one step it lands exactly on the target, which prevents overshooting and a
  // division by a zero distance.
  gameObject().SetPosition(d <= step ? target : here + delta * (step / d));
}

void CollectableItem::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kPlayerItemCollector)) return;
  // A pickup placed inside the collector may be touched before it ran its
  // own start: find what collection needs now.
  if (!initialised_) {
    FindCollaborators();
    InIt();
  }
  OnGet();
}

void CollectableItem::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(IntoPlayer);
}

}  // namespace rf
