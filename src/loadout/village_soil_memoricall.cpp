/*
 * A repeating timer adds up the distance between sampled player positions and, at the threshold,
 * takes a rose from the scene's pools and starts counting again. Activation sets the starting
 * point before the timer runs; without a player it starts no timer.
 */
#include "loadout/village_soil_memoricall.h"

#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/run_links.h"

namespace rf {

VillageSoilMemoricall::VillageSoilMemoricall() {
  BindOperation("CheckDistance", [this] { CheckDistance(); });
}

void VillageSoilMemoricall::Tune(Tuner& t) {
  t("attackerRosePrefab", attackerRosePrefab)("distanceNeedToFlower", distanceNeedToFlower, Range{0.1, 10000});
}

void VillageSoilMemoricall::Initialize() {
  Memoricall::Initialize();
  active_ = false;
  player_.Reset();
  walkedDistance = 0;
  lastPosition_ = {};
}

void VillageSoilMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  Scene* s = runScene();
  Player* p = s ? s->FindObjectOfType<Player>(true) : nullptr;
  if (!p) return;
  player_ = p;
  lastPosition_ = p->gameObject().position();
  walkedDistance = 0;
  InvokeRepeating("CheckDistance", 0.1f, 0.1f);
  active_ = true;
}

void VillageSoilMemoricall::OnMemoricallDeactivate() {
  active_ = false;
  CancelInvoke("CheckDistance");
}

void VillageSoilMemoricall::CheckDistance() {
  if (!active_) return;
  Player* p = player_.get();
  Scene* s = runScene();
  // Once the player or the scene is gone the timer stops itself, and only another activation
  // starts it again.
  if (!p || !s) {
    CancelInvoke("CheckDistance");
    return;
  }
  Vec2 here = p->gameObject().position();
  // Adds the straight line between two samples, so a curve walked within one interval counts as
  // its chord.
  walkedDistance += Distance(here, lastPosition_);
  lastPosition_ = here;
  if (walkedDistance < distanceNeedToFlower) return;
  // With a threshold of 10, a step of 0.5 from 9.8 reaches 10.3 and the count restarts at 0. The
  // reset comes before the name check, so an empty prefab name also starts a new count.
  walkedDistance = 0;
  if (attackerRosePrefab.empty()) return;
  float rotation = Templates::RootRotation(Templates::Get(attackerRosePrefab));
  CopyPoolsOf(*s).Take(attackerRosePrefab, here, rotation, links::ObjectsParent(*s));
}

}  // namespace rf
