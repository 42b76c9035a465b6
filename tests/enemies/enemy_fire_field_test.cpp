// The fire field in a real gameplay scene: it hurts the player once per
// touch, burns for its duration and fades over one second, and a wave end
// ends it early (its later scheduled end finds it gone).
#include "enemies/enemy_fire_field.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rf::testing
