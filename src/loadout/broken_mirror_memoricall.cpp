/*
 * Turns each loss of health into a chain of strikes, where SpawnLightning makes one strike and
 * schedules itself for the next until remainingExplosions is used up or no enemy is near.
 */
#include "loadout/broken_mirror_memoricall.h"

#include "loadout/lightning.h"
#include "loadout/summon_strikes.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/power_template.h"

namespace rf {

void BrokenMirrorMemoricall::Tune(Tuner& t) {
  summons::TuneTemplateName(t, "lightningPrefab", lightningPrefab);
  t("countOfExplosion", countOfExplosion, Range{0, 100})("searchRadius", searchRadius, Range{0, 1000})(
      "nextAttackDelay", nextAttackDelay, Range{0.01, 60});
}

void BrokenMirrorMemoricall::Initialize() {
  Memoricall::Initialize();
  player = nullptr;
  remainingExplosions = 0;
}

void BrokenMirrorMemoricall::OnMemoricallActivate() {
  Memoricall::OnMemoricallActivate();
  Scene* scene = runScene();
  // Unsubscribes first, so activating twice for the same player does not start two chains per hit.
  if (Player* old = player.get()) old->OnPlayerHpDecrease.RemoveAll(this);
  player = scene ? scene->FindObjectOfType<Player>() : nullptr;
  if (Player* p = player.get()) p->OnPlayerHpDecrease.Add(this, [this] { OnPlayerHpDecrease(); });
}

void BrokenMirrorMemoricall::OnMemoricallDeactivate() {
  // The count and the pending call are left alone, which lets a falling chain finish.
  if (Player* p = player.get()) p->OnPlayerHpDecrease.RemoveAll(this);
}

void BrokenMirrorMemoricall::OnPlayerHpDecrease() {
  // Set, not added: a hit with 1 strike left out of 3 goes back to 3, not 4.
  remainingExplosions = countOfExplosion;
  SpawnLightning();
}

void BrokenMirrorMemoricall::SpawnLightning() {
  // With 3 strikes 0.4 s apart, they fall at 0, 0.4 and 0.8 s, and the call at 1.2 s finds 0 and
  // ends here.
  if (remainingExplosions <= 0) {
    CancelInvoke();
    return;
  }
  Scene* scene = runScene();
  Player* p = player.get();
  Vec2 at;
  // Returning before the Invoke below is what ends a chain that finds no enemy.
  if (!scene || !p || !summons::RandomEnemyWithin(*scene, p->gameObject().position(), searchRadius, found_, at)) return;
  // Made for this strike alone: it destroys itself when it is over.
  if (GameObject* o = InstantiateTurnedAsTemplate(lightningPrefab, at, nullptr, scene))
    if (auto* strike = o->GetComponent<Lightning>()) strike->Setup();
  Invoke("SpawnLightning", nextAttackDelay, [this] { SpawnLightning(); });
  --remainingExplosions;
}

}  // namespace rf
