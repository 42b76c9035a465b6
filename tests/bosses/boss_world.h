#pragma once
// A quiet arena (the real gameplay scene, no spawns) with the stand-in
// player at the origin and the fire phantom boss from its real template,
// for the bosses' tests. The boss is made with its attack timer far off, so
// a test starts the attacks it wants itself.
#include <gtest/gtest.h>

#include "../enemies/shots_fixture.h"
#include "bosses/fire_child.h"
#include "bosses/fire_phantom_boss.h"

namespace rf::testing {

class BossTest : public ShotsTest {
 protected:
  // A stage long enough for a whole fight (the boss retreats at its end).
  void SetUp() override {
    ShotsTest::SetUp();
    world.LoadQuietGamePlay(600, 1000);
    player().invulnerableTime = 0;
  }
  // The boss `offset` from the player, started (one frame played).
  FirePhantomBoss& Boss(Vec2 offset = {-6, 0}) {
    FirePhantomBoss& b = Make<FirePhantomBoss>("Fire Phantom Boss", home() + offset);
    b.minChaseDuration = b.maxnChaseDuration = 1e5f;  // no attack of its own
    world.Frames(1);
    return b;
  }
  int ActiveShots() { return pools().EnemyNormalProjectilePool.CountActive(); }
};

}  // namespace rf::testing
