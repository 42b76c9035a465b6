// The fire field in a real gameplay scene: it hurts the player once per
// touch, burns for its duration and fades over one second, and a wave end
// ends it early (its later scheduled end finds it gone). Taken again from
// the scene's pool after a fade, it burns afresh.
#include "enemies/enemy_fire_field.h"

#include <gtest/gtest.h>

#include "enemies/danger_zone.h"
#include "platform/copy_pools.h"
#include "shots_fixture.h"

namespace rf::testing {
namespace {

class EnemyFireFieldTest : public ShotsTest {
 protected:
  EnemyFireField& Field(Vec2 at) { return Make<EnemyFireField>("Enemy Fire Field", at); }
};

TEST_F(EnemyFireFieldTest, ThePlayerIsHurtOncePerTouchNotWhileStandingInIt) {
  EnemyFireField& fire = Field(home() + Vec2{8, 0});
  Vec2 outside = home();
  MovePlayer(fire.gameObject().position());
  world.Seconds(2);
  EXPECT_EQ(player().hitsTaken, 1) << "standing in the fire does not repeat the damage";
  EXPECT_FLOAT_EQ(damageTaken(), fire.zoneDamage);
  MovePlayer(outside);
  world.Frames(3);
  MovePlayer(fire.gameObject().position());
  world.Frames(3);
  EXPECT_EQ(player().hitsTaken, 2) << "stepping in again hurts again";
}

TEST_F(EnemyFireFieldTest, ItBurnsForItsDurationThenShrinksAwayOverOneSecond) {
  EnemyFireField& fire = Field(home() + Vec2{8, 0});
  Ref<EnemyFireField> f(&fire);
  EXPECT_EQ(fire.gameObject().localScale(), (Vec2{fire.sizeScale, fire.sizeScale}));
  world.Seconds(fire.duration - 0.1);
  EXPECT_FALSE(fire.fading);
  world.Seconds(0.6);
  ASSERT_TRUE(f);
  EXPECT_TRUE(fire.fading);
  EXPECT_NEAR(fire.gameObject().localScale().x, fire.sizeScale * 0.5f, 0.05f);
  world.Seconds(0.6);
  EXPECT_FALSE(f) << "gone one second after its end";
}

TEST_F(EnemyFireFieldTest, AWaveEndEndsItEarlyAndItsLaterEndFindsItGone) {
  EnemyFireField& early = Field(home() + Vec2{8, 0});
  EnemyFireField& other = Field(home() + Vec2{-8, 0});
  Ref<EnemyFireField> a(&early), b(&other);
  const float duration = early.duration;
  world.Seconds(1);
  world.gm().EndOfStage();
  EXPECT_TRUE(early.fading);
  EXPECT_TRUE(other.fading);
  world.Seconds(0.5);
  Vec2 half = early.gameObject().localScale();
  early.EndFire();  // a repeated end during the fade changes nothing
  world.Frames(1);
  EXPECT_LT(early.gameObject().localScale().x, half.x) << "the fade goes on, not restarted";
  world.Seconds(0.6);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  world.Seconds(duration);  // the scheduled end would have fallen here
  EXPECT_EQ(Count<EnemyFireField>(), 0);
  EXPECT_EQ(world.gm().OnWaveEnd.size(), 0u) << "gone fields leave the event";
}

TEST_F(EnemyFireFieldTest, AFieldWithoutDurationFadesAtOnce) {
  EnemyFireField& fire = Field(home() + Vec2{8, 0});
  Ref<EnemyFireField> f(&fire);
  fire.duration = 0;
  fire.gameObject().SetActive(false);
  fire.gameObject().SetActive(true);
  world.Frames(2);
  EXPECT_TRUE(fire.fading);
  world.Seconds(1.1);
  EXPECT_FALSE(f);
}

// A field from the scene's pool, ended early and taken again
// after its fade, is a new fire: full size, its danger zone on, its whole
// duration (the first life's scheduled end never reaches it) and full damage.
TEST_F(EnemyFireFieldTest, AFieldTakenAgainFromItsPoolBurnsAfresh) {
  CopyPools& pools = CopyPoolsOf(world.scene());
  GameObject* first = pools.Take("Enemy Fire Field", home() + Vec2{8, 0});
  auto* fire = first->GetComponent<EnemyFireField>();
  auto* zone = first->GetComponent<DangerZone>();
  ASSERT_NE(zone, nullptr) << "the bot keeps out of a fire";
  EXPECT_TRUE(zone->active) << "on while it burns";
  world.Seconds(1);
  fire->EndFire();
  EXPECT_FALSE(zone->active) << "off as it fades";
  world.Seconds(1.1);
  EXPECT_FALSE(first->activeSelf()) << "back in its pool";
  EXPECT_EQ(pools.IdleCount("Enemy Fire Field"), 1);

  GameObject* again = pools.Take("Enemy Fire Field", home());  // right under the player
  ASSERT_EQ(again, first) << "the idle copy is taken again";
  EXPECT_FALSE(fire->fading);
  EXPECT_EQ(again->localScale(), (Vec2{fire->sizeScale, fire->sizeScale}));
  EXPECT_TRUE(zone->active);
  world.Seconds(fire->duration - 1.5);  // past where the first life's end was due
  EXPECT_FALSE(fire->fading) << "the first life's scheduled end does not reach it";
  EXPECT_FLOAT_EQ(damageTaken(), fire->zoneDamage);
  world.Seconds(2.6);
  EXPECT_FALSE(again->activeSelf()) << "its own end comes a full duration after it was taken";
}

}  // namespace
}  // namespace rf::testing
