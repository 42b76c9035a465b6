// The eraser in a real run: a missed overload press lets out a frost burst
// that slows the enemies near the player and no others, and a put-away
// eraser lets a miss pass quietly.
#include "loadout/eraser_memoricall.h"

#include <gtest/gtest.h>

#include "enemies/enemy.h"
#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class EraserTest : public KindTest {
 protected:
  Enemy* EnemyAt(Vec2 offset) {
    Vec2 at = player().gameObject().position() + offset;
    return Templates::Instantiate("Enemy Grunt", at, 0, nullptr, &scene())->GetComponent<Enemy>();
  }
  // Starts a reload and presses again at once, long before the overload window.
  void MissTheOverload() {
    Weapon* gun = player().weapon;
    gun->OnClickReloadButton();
    ASSERT_TRUE(gun->reloading);
    ASSERT_FALSE(gun->InOverLoadArea());
    gun->OnClickReloadButton();
    ASSERT_TRUE(gun->overLoadFailed);
  }
};

TEST_F(EraserTest, AMissedOverloadSlowsTheEnemiesWithinFiveForSixSeconds) {
  auto* eraser = Kind<EraserMemoricall>("EraserMemoricall");
  StartRun();
  Enemy* near = EnemyAt({3, 0});
  Enemy* far = EnemyAt({0, 8});
  Step(2);
  Activate(eraser);
  MissTheOverload();
  EXPECT_NE(scene().Find("Frost Burst Vfx"), nullptr) << "the burst shows around the player";
  EXPECT_TRUE(near->frozen);
  EXPECT_FALSE(far->frozen);
  Seconds(5.8);
  EXPECT_TRUE(near->frozen);
  Seconds(0.4);
  EXPECT_FALSE(near->frozen);
}

TEST_F(EraserTest, PutAwayItLetsAMissPass) {
  auto* eraser = Kind<EraserMemoricall>("EraserMemoricall");
  StartRun();
  Enemy* near = EnemyAt({3, 0});
  Step(2);
  Activate(eraser);
  eraser->OnMemoricallDeactivate();
  MissTheOverload();
  EXPECT_EQ(scene().Find("Frost Burst Vfx"), nullptr);
  EXPECT_FALSE(near->frozen);
}

}  // namespace
}  // namespace rf::testing_loadout
