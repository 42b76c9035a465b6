// The old ball's shield: its balls circle the player, hurt the enemies they
// touch and shoot down enemy shots.
#include "loadout/shield_ball_player.h"

#include <cmath>

#include "enemies/enemy_projectile.h"
#include "summons_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(SummonsTest, TheShieldsBallsHurtEnemiesAndShootDownEnemyShots) {
  StartRun();
  Summon("OldBallMemoricall");
  auto* shield = Find<ShieldBallPlayer>();
  ASSERT_NE(shield, nullptr);
  EXPECT_FLOAT_EQ(shield->currentDamage, 1);
  float before = shield->gameObject().rotation();
  Seconds(0.5);
  EXPECT_NEAR(std::fmod(shield->gameObject().rotation() - before + 360, 360), 90, 2) << "180 degrees a second";
  // A shot in flight where a ball is.
  GameObject* ball = shield->gameObject().Find("Ball 1");
  GameObject* shotObject = Templates::Instantiate("Enemy Normal Projectile", ball->position(), 0, nullptr, &scene());
  Ref<GameObject> shotRef = shotObject;
  shotObject->GetComponent<EnemyProjectile>()->Setup(0, 0.5f, 5, {0, 1});
  Step(3);
  EXPECT_TRUE(!shotRef.get() || shotRef->destroying()) << "shot down";
  // An enemy on the balls' path is hurt as a ball passes.
  Dummy* d = MakeDummy({0, -1.6f});
  Seconds(1.1);
  EXPECT_GE(d->hits, 1);
  EXPECT_FLOAT_EQ(d->damage, static_cast<float>(d->hits) * 1);
}

}  // namespace
}  // namespace rf::testing_loadout
