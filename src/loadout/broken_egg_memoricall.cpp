/*
 * Hatches a frost bird on activation and keeps a handle to it, so that letting go, or a further
 * activation, can send that same bird away.
 */
#include "loadout/broken_egg_memoricall.h"

#include "loadout/frost_bird.h"
#include "loadout/summon_strikes.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/power_template.h"

namespace rf {

void BrokenEggMemoricall::Tune(Tuner& t) {
  summons::TuneTemplateName(t, "frostBirdPrefab", frostBirdPrefab);
  t("spawnPos", spawnPos, Range{-100, 100});
}

void BrokenEggMemoricall::Initialize() {
  Memoricall::Initialize();
  // Each run starts without a bird to send off.
  bird = nullptr;
}

void BrokenEggMemoricall::OnMemoricallActivate() {
  Memoricall::OnMemoricallActivate();
  Scene* scene = runScene();
  Player* p = scene ? scene->FindObjectOfType<Player>() : nullptr;
  if (!p) return;
  // A bird still here from an earlier hold leaves, and a new one hatches.
  if (FrostBird* old = bird.get(); old && !old->runOut) old->StartRunOut();
  GameObject* o = InstantiateTurnedAsTemplate(frostBirdPrefab, p->gameObject().position() + spawnPos, nullptr, scene);
  // Stays empty if the template gives no object or has no FrostBird on it.
  bird = o ? o->GetComponent<FrostBird>() : nullptr;
}

void BrokenEggMemoricall::OnMemoricallDeactivate() {
  // A bird already leaving is not started on its way again. It is not destroyed here; only the
  // handle is dropped, and the run-out goes on without the item.
  if (FrostBird* b = bird.get(); b && !b->runOut) b->StartRunOut();
  bird = nullptr;
}

}  // namespace rf
