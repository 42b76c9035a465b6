/*
 * Binds two animation event names to calls on the tree boss found through GetComponentInParent,
 * and ignores an event when there is no such boss.
 */
#include "bosses/tree_boss_event_connection.h"

#include "bosses/tree_boss.h"

namespace rf {

void AnimatorAndTreeBossEventConnection::Awake() {
  boss = RefTo(GetComponentInParent<TreeBoss>());
  BindOperation("ThrowBomb", [this] { ThrowBomb(); });
  BindOperation("SpawnSeed", [this] { SpawnSeed(); });
}

void AnimatorAndTreeBossEventConnection::ThrowBomb() {
  if (TreeBoss* b = boss.get()) b->SetThrowBombTrue();
}

void AnimatorAndTreeBossEventConnection::SpawnSeed() {
  if (TreeBoss* b = boss.get()) b->SpawnSeed();
}

}  // namespace rf
