// A fire child called to its boss heals it by amountHealing (no higher than
// the boss's full health), dies of it, leaves fire and still scores.
#include "bosses/fire_child.h"

#include <gtest/gtest.h>

#include "boss_world.h"
#include "enemies/enemy_fire_field.h"

namespace rf::testing {
namespace {

class FireChildTest : public BossTest {};

TEST_F(FireChildTest, AChildThatReachesTheBossHealsItAndDies) {
  const struct {
    float missing;  // of the boss's health
    float healed;
  } cases[] = {{500, 200}, {50, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    FirePhantomBoss& b = Boss();
    b.hp = b.initHP - c.missing;
    FireChild& child = Make<FireChild>("Fire Child", b.gameObject().position() + Vec2{0, 4});
    child.InitializeHP(1);
    world.Frames(1);
    EXPECT_FALSE(child.goingToBoss);
    int kills = world.gm().GetKilledEnemiesNumber();
    int fires = Count<EnemyFireField>();
    Ref<FireChild> alive = &child;
    child.GoToBoss();
    EXPECT_TRUE(world.RunUntil([&] { return !alive || alive->dead; }, 10));
    EXPECT_FLOAT_EQ(b.hp, b.initHP - c.missing + c.healed);
    EXPECT_GT(world.gm().GetKilledEnemiesNumber(), kills) << "it counts as a killed one";
    EXPECT_EQ(Count<EnemyFireField>(), fires + 1);
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(FireChildTest, AChildWhoseBossIsGoneKeepsChasingThePlayer) {
  FireChild& child = Make<FireChild>("Fire Child", home() + Vec2{5, 0});
  child.InitializeHP(1);
  world.Frames(1);
  child.GoToBoss();
  EXPECT_FALSE(child.goingToBoss);
  EXPECT_EQ(child.currentTarget.get(), &player().gameObject());
}

}  // namespace
}  // namespace rf::testing
