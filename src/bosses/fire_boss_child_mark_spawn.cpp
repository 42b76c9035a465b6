/*
 * Runs a one-shot countdown that ends by putting an enemy and its effects where the mark stands.
 * Awake binds the name "Spawn" to the method, and OnEnable schedules that name, so the binding
 * must come first. Each enable starts a new countdown, which lets a recycled mark serve again.
 */
#include "bosses/fire_boss_child_mark_spawn.h"

#include "bosses/fire_child.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_run.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void FireBossChildMarkSpawn::Tune(Tuner& t) {
  t("fireChildPrefab", fireChildPrefab)("fireAreaPrefab", fireAreaPrefab)("explosionVfx", explosionVfx)(
      "SpawnDelay", SpawnDelay, Range{0, 60})("explosionSound", explosionSound)(
      "explosionShake_Strength", explosionShake_Strength, Range{0, 10})("explosionShake_Duration",
                                                                        explosionShake_Duration, Range{0, 10});
}

void FireBossChildMarkSpawn::Awake() {
  BindOperation("Spawn", [this] { Spawn(); });
}

// Placed (or taken again from its pool): the child comes after SpawnDelay.
void FireBossChildMarkSpawn::OnEnable() {
  if (auto* zone = GetComponentInChildren<DangerZone>(true)) zone->active = true;
  Invoke("Spawn", SpawnDelay);
}

// The position is read once, so child, fire and blast share one point. The child is instantiated
// under the run's enemy parent, or with a null parent when the scene has no run, while fire and
// blast come from the copy pools. Recycle stays last, after the zone is off.
void FireBossChildMarkSpawn::Spawn() {
  Scene& s = scene();
  Vec2 at = gameObject().position();
  // The child joins the other enemies, as a spawned one would.
  IEnemyRun* run = s.FindObjectOfType<IEnemyRun>(true);
  GameObject* parent = run ? run->GetEnemyParent() : nullptr;
  if (!fireChildPrefab.empty())
    if (GameObject* o = Templates::Instantiate(fireChildPrefab, at, 0, parent, &s))
      if (auto* child = o->GetComponent<FireChild>()) child->InitializeHP(1);
  CopyPools& pools = CopyPoolsOf(s);
  if (!fireAreaPrefab.empty()) pools.Take(fireAreaPrefab, at);
  if (!explosionVfx.empty()) pools.Take(explosionVfx, at);
  links::CameraShake(s, explosionShake_Strength, explosionShake_Duration);
  PlaySoundClip(explosionSound);
  if (auto* zone = GetComponentInChildren<DangerZone>(true)) zone->active = false;
  Recycle(&gameObject());
}

}  // namespace rf
