// The shadow boss's shots: pooled copies that fly straight without spinning,
// their picture along the flight; one that reaches the player hurts it and
// goes back to its pool without bursting; an explosive one that runs out of
// life beside the player bursts and hurts the player alone, never an enemy.
#include "bosses/shadow_boss_projectile.h"

#include <cmath>

#include "enemies/danger_zone.h"
#include "shadow_world.h"

namespace rf::testing {
namespace {

// The tests launch pooled shots at or near the player, play frames, then compare health, pool
// counts and the shot's position with what the launch values predict. They read a shot after it
// has ended, which works because an ended shot goes back to its pool instead of being destroyed.
class ShadowBossProjectileTest : public ShadowBossTest {
 protected:
  // The copy is taken already turned to the flight's angle and only then set up. The damage is
  // fixed at 2, which the checks for hp - 2 rely on.
  ShadowBossProjectile& Shoot(const char* name, Vec2 at, Vec2 dir, float speed, float life, bool explosive,
                              float radius = 1.6f) {
    GameObject* o = CopyPoolsOf(world.scene()).Take(name, at, dir.AngleDeg());
    auto* s = o->GetComponent<ShadowBossProjectile>();
    s->Setup(speed, 2, life, dir, explosive, radius);
    return *s;
  }
};

TEST_F(ShadowBossProjectileTest, ReachingThePlayerHurtsItAndGoesBackToItsPoolWithoutABurst) {
  const char* names[] = {"Shadow Boss Bullet", "Shadow Boss Grenade"};
  CopyPools& pools = CopyPoolsOf(world.scene());
  for (const char* name : names) {
    SCOPED_TRACE(name);
    for (int round = 0; round < 2; ++round) {
      float hp = world.player().hp;
      // 3 units at 6 a second take at most 0.5 s, far less than the life of 5 s, so it is the
      // contact that ends the shot and not its age.
      ShadowBossProjectile& s = Shoot(name, PlayerAt() + Vec2{3, 0}, {-1, 0}, 6, 5, true);
      ASSERT_TRUE(world.RunUntil([&] { return s.Ended(); }, 2));
      EXPECT_FLOAT_EQ(world.player().hp, hp - 2) << "the shot's damage";
      EXPECT_EQ(pools.IdleCount(name), 1) << "back in its pool";
      EXPECT_EQ(pools.MadeCount(name), 1) << "the next shot reuses it";
      EXPECT_EQ(pools.MadeCount("Shadow Boss Blast Vfx"), 0) << "no burst on contact";
    }
  }
}

TEST_F(ShadowBossProjectileTest, AnExplosiveShotTimingOutBesideThePlayerHurtsOnlyThePlayer) {
  struct Case {
    bool explosive;
    bool playerHurt;
  };
  const Case cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.explosive);
    // The enemy stands about 0.92 from the shot and the player 0.9, both inside the blast radius
    // of 1.6, so distance cannot be what spares the enemy.
    Enemy& near = world.SpawnEnemy(PlayerAt() + Vec2{1.6f, 0.6f});
    near.StopNavmMesh = true;
    float enemyHp = near.hp, hp = world.player().hp;
    // This counts copies made, not bursts shown. The explosive case runs first because a later
    // burst could reuse its idle copy and add nothing.
    int blasts = CopyPoolsOf(world.scene()).MadeCount("Shadow Boss Blast Vfx");
    ShadowBossProjectile& s = Shoot("Shadow Boss Grenade", PlayerAt() + Vec2{0.9f, 0}, {0, 1}, 0, 0.3f, c.explosive);
    world.Seconds(0.4);
    EXPECT_TRUE(s.Ended());
    EXPECT_FLOAT_EQ(world.player().hp, c.playerHurt ? hp - 2 : hp);
    EXPECT_FLOAT_EQ(near.hp, enemyHp) << "enemies are never hurt";
    EXPECT_EQ(CopyPoolsOf(world.scene()).MadeCount("Shadow Boss Blast Vfx") - blasts, c.explosive ? 1 : 0);
    Destroy(&near.gameObject());
    world.Frames(1);
  }
}

TEST_F(ShadowBossProjectileTest, FliesStraightWithoutSpinningItsPictureAlongTheFlight) {
  Vec2 dir = Vec2{1, 2}.Normalized();
  Vec2 from = PlayerAt() + Vec2{-6, -6};
  ShadowBossProjectile& s = Shoot("Shadow Boss Bullet", from, dir, 3, 5, false);
  GameObject* picture = s.gameObject().Find("Sprite");
  ASSERT_NE(picture, nullptr);
  for (int i = 0; i < 30; ++i) {
    world.Frames(1);
    EXPECT_NEAR(picture->rotation(), dir.AngleDeg(), 1e-3f);
  }
  Vec2 gone = s.gameObject().position() - from;
  EXPECT_NEAR(Cross(gone.Normalized(), dir), 0, 1e-4f) << "straight along its direction";
  // 30 frames are 0.5 s, so 1.5 units; the tolerance is two frames of flight.
  EXPECT_NEAR(gone.Length(), 3 * 0.5f, 0.1f);
}

TEST_F(ShadowBossProjectileTest, AnExplosiveShotShowsWhereItWillBurst) {
  ShadowBossProjectile& s = Shoot("Shadow Boss Grenade", PlayerAt() + Vec2{5, 5}, {1, 0}, 1, 1, true, 1.2f);
  GameObject* zoneObject = s.gameObject().Find("Blast Zone");
  ASSERT_NE(zoneObject, nullptr);
  auto* zone = zoneObject->GetComponent<DangerZone>();
  ASSERT_NE(zone, nullptr);
  // 1.1 and 1.3 lie on either side of the radius of 1.2.
  EXPECT_TRUE(zone->Contains(s.gameObject().position() + Vec2{1.1f, 0}));
  EXPECT_FALSE(zone->Contains(s.gameObject().position() + Vec2{1.3f, 0}));
  world.Seconds(1.1);
  EXPECT_FALSE(zone->active) << "gone with the shot";
}

}  // namespace
}  // namespace rf::testing
