// The lava shield: its balls fly out to their places, it follows its anchor,
// burns the player's hitbox once per touch, and is gone after its life.
#include "bosses/lava_shield.h"

#include <gtest/gtest.h>

#include "boss_world.h"
#include "platform/copy_pools.h"

namespace rf::testing {
namespace {

class LavaShieldTest : public BossTest {};

TEST_F(LavaShieldTest, TheBallsGoOutBurnThePlayerOnceAndComeBackAtTheEnd) {
  GameObject* anchor = world.scene().CreateObject("Anchor");
  anchor->SetPosition(home() + Vec2{-8, 0});
  GameObject* o = CopyPoolsOf(world.scene()).Take("Lava Shield", anchor->position());
  auto* shield = o->GetComponent<LavaShield>();
  shield->minNormalMoveDuration = shield->maxNormalMoveDuration = 1.5f;  // out, then 1.5 s in their places
  shield->Setup(3, anchor);
  world.Seconds(1);
  const LavaBall& first = shield->lavaBalls.front();
  GameObject* ball = o->Find(first.ball);
  EXPECT_NEAR(Distance(ball->localPosition(), first.NormalPos), 0, 1e-4f);
  // The shield follows its anchor; the player steps into the first ball.
  anchor->SetPosition(home() - first.NormalPos);
  world.Seconds(1);
  EXPECT_FLOAT_EQ(damageTaken(), shield->lavaBallDamage) << "once for a touch that lasts";
  MovePlayer(home() + Vec2{20, 20});
  // The life ends during a swing: the balls finish it and then come in.
  EXPECT_TRUE(o->activeSelf());
  EXPECT_TRUE(world.RunUntil([&] { return !o->activeSelf(); }, 4)) << "gone after its life";
}

}  // namespace
}  // namespace rf::testing
