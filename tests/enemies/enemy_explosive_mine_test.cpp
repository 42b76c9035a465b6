// The explosive mine in a real gameplay scene: the player's touch lights
// the fuse and walking away does not stop it; while it burns the mine
// blinks and its blast area is a danger zone; the blast hurts and pushes
// the enemies inside its capsule, and hurts the player if inside.
#include "enemies/enemy_explosive_mine.h"

#include <gtest/gtest.h>

#include "enemies/danger_zone.h"
#include "platform/render_data.h"
#include "platform/time.h"
#include "shots_fixture.h"

namespace rf::testing {
namespace {

class EnemyExplosiveMineTest : public ShotsTest {
 protected:
  EnemyExplosiveMine& Mine(Vec2 at) { return Make<EnemyExplosiveMine>("Explosive Mine", at); }
  Enemy& Still(Vec2 at) {
    Enemy& e = world.SpawnEnemy(at, 10);
    e.StopNavmMesh = true;
    e.collisionDamage = 0;
    return e;
  }
};

TEST_F(EnemyExplosiveMineTest, AMineWalkedOverAndLeftStillExplodesAndHurtsThoseInItsBlast) {
  Vec2 at = home();
  EnemyExplosiveMine& mine = Mine(at);
  mine.Setup(7, 2);
  Ref<EnemyExplosiveMine> m(&mine);
  Enemy& inside = Still(at + Vec2{1.1f, 0});   // inside the capsule's long side
  Enemy& outside = Still(at + Vec2{0, 1.6f});  // beyond its short side
  world.Frames(2);
  ASSERT_TRUE(mine.timerActivated) << "the player stood on it";
  ASSERT_NE(mine.BlastZone(), nullptr);
  EXPECT_TRUE(mine.BlastZone()->active);
  EXPECT_TRUE(mine.BlastZone()->Contains(inside.gameObject().position()));
  EXPECT_TRUE(mine.gameObject().Find(mine.DangerIcon)->activeSelf());
  MovePlayer(at + Vec2{0, -6});  // and walked away
  double lit = Time::time();
  const float fuse = mine.fuseTime;
  const Color blink = mine.mineFuseGradient.blink;
  SpriteRenderer* body = mine.gameObject().Find(mine.mineRenderer)->GetComponent<SpriteRenderer>();
  Vec2 before = inside.gameObject().position();
  std::vector<Color> colours;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        if (m) colours.push_back(body->color);
        return !m;
      },
      fuse + 0.2));
  EXPECT_GE(Time::time() - lit, fuse - 0.1) << "only after the fuse";
  EXPECT_EQ(damageTaken(), 0) << "the player was away";
  EXPECT_FLOAT_EQ(inside.currentMaxHp - inside.hp, 7);
  EXPECT_FLOAT_EQ(outside.currentMaxHp - outside.hp, 0);
  world.Seconds(0.2);
  EXPECT_GT(inside.gameObject().position().x, before.x + 0.05f) << "pushed away from the mine";
  int blinks = 0;
  for (size_t i = 1; i < colours.size(); ++i) blinks += colours[i] == blink && colours[i - 1] != colours[i];
  EXPECT_GE(blinks, 4) << "the fuse blinks";
}

TEST_F(EnemyExplosiveMineTest, ThePlayerStillOnTheMineTakesItsBlast) {
  EnemyExplosiveMine& mine = Mine(home());
  mine.Setup(20, 2);
  mine.fuseTime = 0;  // no fuse: the blast comes on the next frame
  Ref<EnemyExplosiveMine> m(&mine);
  ASSERT_TRUE(world.RunUntil([&] { return !m; }, 1));
  EXPECT_FLOAT_EQ(damageTaken(), 2);
}

TEST_F(EnemyExplosiveMineTest, AnUntouchedMineWaitsWithItsZoneOff) {
  EnemyExplosiveMine& mine = Mine(home() + Vec2{8, 8});
  world.Seconds(5);
  EXPECT_FALSE(mine.timerActivated);
  EXPECT_FALSE(mine.BlastZone()->active);
  EXPECT_FALSE(mine.gameObject().Find(mine.DangerIcon)->activeSelf());
  EXPECT_EQ(mine.gameObject().Find(mine.activatedZone)->localScale(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace rf::testing
