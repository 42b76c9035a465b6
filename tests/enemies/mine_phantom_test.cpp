// The mine phantom with its real template: it chases the player and leaves
// an explosive mine where it dies, whose blast to enemies carries the
// phantom's spawn multiplier.
#include "enemies/mine_phantom.h"

#include <gtest/gtest.h>

#include "enemies/enemy_explosive_mine.h"
#include "shots_fixture.h"

namespace rf::testing {
namespace {

class MinePhantomTest : public ShotsTest {};

TEST_F(MinePhantomTest, ItChasesThePlayer) {
  auto& p = Make<MinePhantom>("Mine Phantom", home() + Vec2{8, 0});
  p.InitializeHP(1);
  world.Seconds(1);
  EXPECT_LT(Distance(p.gameObject().position(), home()), 8 - p.moveSpeed * 0.5f);
}

TEST_F(MinePhantomTest, ItLeavesAMineWhereItDiesWithItsSpawnMultiplier) {
  struct Case {
    float multiplier;
    float mineDamage;
  };
  for (const Case& c : {Case{1, 20}, Case{2.5f, 50}}) {
    SCOPED_TRACE(c.multiplier);
    Vec2 at = home() + Vec2{10, 10};
    auto& p = Make<MinePhantom>("Mine Phantom", at);
    p.InitializeHP(c.multiplier);
    p.StopNavmMesh = true;
    world.Frames(1);
    Vec2 died = p.gameObject().position();
    p.GetDamage(1e5f);
    auto* mine = world.scene().FindObjectOfType<EnemyExplosiveMine>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->gameObject().position(), died);
    EXPECT_EQ(mine->gameObject().parent(), world.gm().GetEnemyParent());
    EXPECT_FLOAT_EQ(mine->mineEnemiesDamage, c.mineDamage);
    EXPECT_FLOAT_EQ(mine->minePlayerDamage, p.minePlayerDamage);
    EXPECT_FALSE(mine->timerActivated) << "it waits for the player";
    Destroy(&mine->gameObject());
    world.Frames(1);
  }
}

}  // namespace
}  // namespace rf::testing
