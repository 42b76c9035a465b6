// Contact damage with the real templates: one enemy of each kind, alone,
// walks up to a player who stands still and hurts it. Its agent stops where
// the two bodies touch, so the player's body has to sit inside the reach of
// the hitboxes for the touch to count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/enemy.h"
#include "platform/collider.h"
#include "run_fixture.h"

namespace rf::testing_run {
namespace {

class EnemyContactTest : public RunTest {};

TEST_F(EnemyContactTest, EachEnemyThatReachesAStandingPlayerHurtsIt) {
  struct Case {
    const char* enemy;
    Vec2 start;  // from the player
  };
  const Case cases[] = {
      {"Enemy Grunt", {3, 0}},       {"Enemy Brute", {0, -3}},     {"Enemy Runner", {-2.4f, 1.8f}},
      {"Enemy Swarmling", {0, 3.5f}}, {"Enemy Warden", {2.1f, -2.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    MakeRun(false);
    ASSERT_FALSE(player->NormalInvulnerable);
    Vec2 home = player->gameObject().position();
    float full = player->hp;
    GameObject* e = Templates::Instantiate(c.enemy, home + c.start);
    Enemy* enemy = e->GetComponent<Enemy>();
    enemy->InitializeHP(1);
    float closest = Distance(e->position(), home);
    bool hurt = StepUntil(
        [&] {
          closest = std::min(closest, Distance(e->position(), player->gameObject().position()));
          return player->hp < full;
        },
        5 * 60);
    EXPECT_TRUE(hurt) << "the enemy came within " << closest << " of the player and never hurt it";
    if (hurt) {
      EXPECT_FLOAT_EQ(full - player->hp, enemy->collisionDamage);
    }
    EXPECT_LT(Distance(player->gameObject().position(), home), 0.5f) << "the player stood where it was";
    Destroy(e);
    Destroy(&player->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace rf::testing_run
