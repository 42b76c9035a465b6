/*
 * Shows a danger zone for a while, then puts an enemy in its place. Awake binds the name "Spawn"
 * to the method, and OnEnable relies on that name when it schedules the call after spawnDelay.
 * Spawn plays the effects, makes the enemy, turns the zone off and recycles the mark.
 */
#include "bosses/tree_boss_thorn_spawn_mark.h"

#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "platform/copy_pools.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf {

void TreeBossThornSpawnMark::Tune(Tuner& t) {
  t("thornPrefabs", thornPrefabs)("spawnDelay", spawnDelay, Range{0, 600})("spawnVfx", spawnVfx)("spawnSfx", spawnSfx);
}

void TreeBossThornSpawnMark::Awake() {
  BindOperation("Spawn", [this] { Spawn(); });
}

// Each mark (a fresh copy or one taken again from its pool) warns anew.
void TreeBossThornSpawnMark::OnEnable() {
  if (auto* zone = GetComponent<DangerZone>()) zone->active = true;
  Invoke("Spawn", spawnDelay);
}

void TreeBossThornSpawnMark::Spawn() {
  PlaySoundClip(spawnSfx);
  Vec2 at = gameObject().position();
  if (!spawnVfx.empty()) CopyPoolsOf(scene()).Take(spawnVfx, at);
  // An empty list has no index to draw, so the pick is skipped; the mark still ends and recycles
  // as usual.
  if (!thornPrefabs.empty()) {
    const std::string& pick =
        thornPrefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(thornPrefabs.size())))];
    if (GameObject* o = Templates::Instantiate(pick, at, 0, nullptr, &scene()))
      if (auto* thorn = o->GetComponent<Enemy>()) thorn->InitializeHP(1);
  }
  if (auto* zone = GetComponent<DangerZone>()) zone->active = false;
  Recycle(&gameObject());
}

}  // namespace rf
