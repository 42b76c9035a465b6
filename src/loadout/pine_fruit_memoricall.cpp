/*
 * Hooks the player's dash-start event while held and takes a bomb from the scene's pool at the
 * player's position for each dash. The bomb runs its own hop, fuse and burst once enabled.
 */
#include "loadout/pine_fruit_memoricall.h"

#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/run_links.h"

namespace rf {

void PineFruitMemoricall::Tune(Tuner& t) { t("pineFruitBombPrefab", pineFruitBombPrefab); }

void PineFruitMemoricall::Initialize() {
  Memoricall::Initialize();
  active_ = false;
  player_.Reset();
}

void PineFruitMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  Scene* s = runScene();
  Player* p = s ? s->FindObjectOfType<Player>(true) : nullptr;
  if (!p) return;
  // Set only once a player is found; without one, OnStartDash has nothing to act on.
  active_ = true;
  player_ = p;
  p->OnStartDashEvent.Add(this, [this] { OnStartDash(); });
}

void PineFruitMemoricall::OnMemoricallDeactivate() {
  active_ = false;
  if (Player* p = player_.get()) p->OnStartDashEvent.RemoveAll(this);
}

void PineFruitMemoricall::OnStartDash() {
  Player* p = player_.get();
  Scene* s = runScene();
  // Besides the held state, this checks that the player belongs to the current run scene and that
  // a template is named, since the lookup below needs that name.
  if (!active_ || !p || !s || &p->scene() != s || pineFruitBombPrefab.empty()) return;
  float rotation = Templates::RootRotation(Templates::Get(pineFruitBombPrefab));
  CopyPoolsOf(*s).Take(pineFruitBombPrefab, p->gameObject().position(), rotation, links::ObjectsParent(*s));
}

}  // namespace rf
