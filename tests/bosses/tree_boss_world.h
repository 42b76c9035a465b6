#pragma once
// A quiet gameplay scene with the stand-in player at the origin and the
// shipped tree boss templates, for the tree boss's tests.
#include <gtest/gtest.h>

#include "../enemies/shots_fixture.h"
#include "bosses/tree_boss.h"
#include "bosses/tree_boss_event_connection.h"
#include "platform/animator.h"

namespace rf::testing {

class TreeBossTest : public ShotsTest {
 protected:
  // The boss `offset` from the player; with `animated` false its animator
  // is stopped, so no animation event ever comes.
  TreeBoss& Boss(Vec2 offset, bool animated = true) {
    TreeBoss& b = Make<TreeBoss>("Tree Boss", home() + offset);
    if (!animated) b.GetComponent<Animator>()->SetEnabled(false);
    b.CancelInvoke("InvokeAttack");  // the tests choose the attacks
    return b;
  }
  template <class T>
  std::vector<T*> All() {
    return world.scene().FindObjectsOfType<T>();
  }
  // Enemies made from template `name` (its copies are named after it).
  int CountEnemiesNamed(const char* name) {
    int n = 0;
    for (Enemy* e : All<Enemy>())
      if (e->gameObject().name() == name && !e->dead) ++n;
    return n;
  }
};

}  // namespace rf::testing
