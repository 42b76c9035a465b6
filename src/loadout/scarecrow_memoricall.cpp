/*
 * Activation and each completed spawn schedule the next spawn under the operation name bound in
 * the constructor, so the timer renews itself. A spawn that finds no scene or an empty prefab name
 * returns before rescheduling, which ends the chain. The handle to the latest scarecrow lets
 * deactivation shrink it after cancelling the pending spawn.
 */
#include "loadout/scarecrow_memoricall.h"

#include <cmath>

#include "loadout/scarecrow.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/run_links.h"

namespace rf {

ScarecrowMemoricall::ScarecrowMemoricall() {
  BindOperation("SpawnScarecrow", [this] { SpawnScarecrow(); });
}

void ScarecrowMemoricall::Tune(Tuner& t) {
  t("scarecrowPrefab", scarecrowPrefab)("spawnDelay", spawnDelay, Range{0.5, 3600})("spawnRadius", spawnRadius,
                                                                                    Range{0, 100});
}

void ScarecrowMemoricall::Initialize() {
  Memoricall::Initialize();
  player_.Reset();
  current_.Reset();
}

void ScarecrowMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  Scene* s = runScene();
  player_ = s ? s->FindObjectOfType<Player>(true) : nullptr;
  Invoke("SpawnScarecrow", 0.5f);
}

void ScarecrowMemoricall::OnMemoricallDeactivate() {
  CancelInvoke();
  if (Scarecrow* sc = current_.get()) sc->StartScaleChange(true);
  current_.Reset();
}

void ScarecrowMemoricall::SpawnScarecrow() {
  Scene* s = runScene();
  if (!s || scarecrowPrefab.empty()) return;
  Vec2 at = SpawnPosition();
  float rotation = Templates::RootRotation(Templates::Get(scarecrowPrefab));
  GameObject* o = Templates::Instantiate(scarecrowPrefab, at, rotation, links::ObjectsParent(*s), s);
  if (auto* sc = o->GetComponent<Scarecrow>()) {
    current_ = sc;
    sc->Setup(spawnDelay);
  }
  // With a spawnDelay of 15 the next spawn comes after 15.5 s, half a second past the span given
  // to Setup.
  Invoke("SpawnScarecrow", spawnDelay + 0.5f);
}

Vec2 ScarecrowMemoricall::SpawnPosition() {
  Scene* s = runScene();
  // Looks again when the handle is empty, for instance when activation found no player.
  if (!player_ && s) player_ = s->FindObjectOfType<Player>(true);
  // A draw of 90 with radius 2 gives the local offset (0, 2); with no player that offset itself
  // serves as the scene position.
  float angle = static_cast<float>(Random::Range(0, 360)) * kDeg2Rad;
  Vec2 local = Vec2{exact::Cos(angle), exact::Sin(angle)} * spawnRadius;
  Player* p = player_.get();
  return p ? p->gameObject().TransformPoint(local) : local;
}

}  // namespace rf
