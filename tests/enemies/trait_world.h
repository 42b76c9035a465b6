#pragma once
// The enemy family's tests share this: the real gameplay scene with the
// stand-in player standing still at the origin, no enemies spawned by the
// stage, and enemy templates made where the test wants them.
#include <gtest/gtest.h>

#include <string>

#include "../run/run_test_world.h"
#include "enemies/enemy.h"
#include "platform/templates.h"

namespace rf::testing {

class TraitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadQuietGamePlay(600, 1000);
    world.player().invulnerableTime = 0;  // every hit counts, so a second one shows
  }
  // An enemy of template `name` at `at`, made and given its hit points as the spawner does.
  template <class T = Enemy>
  T& Make(const std::string& name, Vec2 at, float hpFactor = 1) {
    GameObject* o = Templates::Instantiate(name, at, 0, world.gm().GetEnemyParent(), &world.scene());
    T* e = o->GetComponent<T>();
    EXPECT_NE(e, nullptr) << name;
    e->InitializeHP(hpFactor);
    return *e;
  }
  Vec2 PlayerAt() { return world.player().gameObject().position(); }
  RunWorld world;
};

}  // namespace rf::testing
