/*
 * Listens for completed reloads on the player's guns and, on a lucky roll, takes a can from the
 * scene's pool at the player's position. The can launches itself when enabled, so nothing more is
 * called on it here.
 */
#include "loadout/paint_can_memoricall.h"

#include "platform/copy_pools.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/run_links.h"
#include "weapons/weapon.h"

namespace rf {

void PaintCanMemoricall::Tune(Tuner& t) { t("canPrefab", canPrefab)("spawnChance", spawnChance, Range{0, 100}); }

void PaintCanMemoricall::Initialize() {
  Memoricall::Initialize();
  active_ = false;
  player_.Reset();
  guns_.clear();
}

void PaintCanMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  Scene* s = runScene();
  Player* p = s ? s->FindObjectOfType<Player>(true) : nullptr;
  if (!p) return;
  active_ = true;
  player_ = p;
  // The list holds just the guns hooked below, which are the ones deactivation unhooks.
  guns_.clear();
  for (Weapon* w : p->GetAllWeapons()) {
    guns_.emplace_back(w);
    w->OnReloadComplete.Add(this, [this] { OnReloadComplete(); });
  }
}

void PaintCanMemoricall::OnMemoricallDeactivate() {
  active_ = false;
  for (const Ref<Weapon>& g : guns_)
    if (Weapon* w = g.get()) w->OnReloadComplete.RemoveAll(this);
  guns_.clear();
}

void PaintCanMemoricall::OnReloadComplete() {
  Player* p = player_.get();
  Scene* s = runScene();
  // A player who belongs to a scene other than the current run scene is ignored, so no can is
  // placed from a stale handle.
  if (!active_ || !p || !s || &p->scene() != s) return;
  // The roll must be below spawnChance: at 50, a roll of 49 throws and 50 does not, and at 0 even
  // a roll of 0 fails.
  if (Random::Range(0, 100) >= spawnChance) return;
  if (canPrefab.empty()) return;
  float rotation = Templates::RootRotation(Templates::Get(canPrefab));
  CopyPoolsOf(*s).Take(canPrefab, p->gameObject().position(), rotation, links::ObjectsParent(*s));
}

}  // namespace rf
