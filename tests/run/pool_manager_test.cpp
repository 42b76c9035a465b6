// The object pools: reuse, the back-reference, refused double releases, one
// manager per scene, shots that are already back, the damage numbers' one
// object, and no new objects while a fight goes on.
#include <gtest/gtest.h>

#include "enemies/enemy_projectile.h"
#include "platform/log.h"
#include "run_test_world.h"
#include "weapons/crystal_item.h"
#include "weapons/damage_counter.h"
#include "weapons/xp_item.h"

namespace rf::testing {
namespace {

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Json quiet = SmallCatalogue();  // a stage that spawns nothing while the test runs
    quiet["Chapters"][0]["stages"] =
        Json::array({StageJson("s", Json::array({Arrangement(60, Enemies({{"Test Enemy", 100}}), 100, 100)}))});
    world.SetCatalogue(quiet);
    world.LoadGamePlay();
    world.player().pulseDamage = 0;
    world.Frames(1);
  }
  RunWorld world;
  PoolManager& pools() { return world.pools(); }
};

TEST_F(PoolTest, AGetAfterAReleaseHandsBackTheSameObject) {
  ASSERT_TRUE(pools().built);
  EXPECT_EQ(PoolManager::Instance.get(), &pools());
  EXPECT_EQ(pools().XpPool.CountAll(), 0) << "nothing is made ahead of time";
  size_t objects = world.scene().objectCount();
  XpItem* a = pools().XpPool.Get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pools().XpPool.CountAll(), 1);
  EXPECT_EQ(world.scene().objectCount(), objects + 1) << "exactly one object";
  EXPECT_EQ(a->pool, &pools().XpPool);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->gameObject().parent(), nullptr) << "made at the scene root";
  EXPECT_TRUE(pools().XpPool.Release(a));
  EXPECT_FALSE(a->gameObject().activeSelf()) << "hidden while idle";
  log::SetCapture(true);
  EXPECT_FALSE(pools().XpPool.Release(a)) << "a second release is refused";
  log::SetCapture(false);
  EXPECT_EQ(pools().XpPool.Get(), a);
  EXPECT_TRUE(a->gameObject().activeSelf());

  // The damage numbers are one object from their template, made with the pools.
  DamageCounter* numbers = pools().damageNumbers.get();
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->gameObject().name(), "Damage Counter");
  EXPECT_TRUE(numbers->gameObject().showOnly());
  EXPECT_EQ(world.scene().FindObjectsOfType<DamageCounter>(true).size(), 1u);

  CrystalItem* crystal = pools().CrystalPool.Get();
  ASSERT_NE(crystal, nullptr);
  EXPECT_EQ(crystal->pool, &pools().CrystalPool);
  NormallEnemyProjectile* tracer = pools().EnemyTraserProjectilePool.Get();
  ASSERT_NE(tracer, nullptr);
  EXPECT_EQ(tracer->pool, &pools().EnemyTraserProjectilePool);
  EXPECT_EQ(tracer->gameObject().name(), "Enemy Tracer Projectile") << "its own template";
}

TEST_F(PoolTest, ASecondPoolManagerRemovesItself) {
  GameObject* other = world.scene().CreateObject("Another");
  other->AddComponent<PoolManager>();
  world.Frames(1);
  EXPECT_EQ(PoolManager::Instance.get(), &pools());
  EXPECT_EQ(world.scene().Find("Another"), nullptr);
  // The next gameplay scene's manager registers once the old one is gone.
  world.LoadGamePlay();
  world.Frames(1);
  EXPECT_EQ(PoolManager::Instance.get(), &pools());
}

TEST_F(PoolTest, AShotThatIsAlreadyBackIsNotReleasedAgain) {
  const int idle = pools().EnemyNormalProjectilePool.CountInactive();  // the pool starts with some
  NormallEnemyProjectile* shot = pools().EnemyNormalProjectilePool.Get();
  ASSERT_NE(shot, nullptr);
  shot->gameObject().SetPosition({20, 20});
  shot->Setup(5, 0.5f, 0.5f, {1, 0});
  world.Seconds(1);
  EXPECT_FALSE(shot->gameObject().activeSelf()) << "back in the pool at the end of its flight";
  shot->DestroyObj();
  EXPECT_EQ(pools().EnemyNormalProjectilePool.refusedReleases(), 0);
  EXPECT_EQ(pools().EnemyNormalProjectilePool.CountInactive(), idle) << "back once, not twice";

  // A cluster shot bursts into plain shots from the pool and goes back itself.
  EnemyClusterProjectile* cluster = pools().EnemyClusterProjectilePool.Get();
  ASSERT_NE(cluster, nullptr);
  cluster->gameObject().SetPosition({-20, 20});
  cluster->Setup(2, 0.5f, 0.2f, {0, 1});
  world.Seconds(0.5);
  EXPECT_FALSE(cluster->gameObject().activeSelf());
  EXPECT_EQ(pools().EnemyNormalProjectilePool.CountActive(), static_cast<int>(360 / cluster->degreeBetweenProjectiles));
}

TEST_F(PoolTest, ALongFightMakesNoNewObjectsOnceThePoolsAreWarm) {
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
  DamageCounter::SettingChanged(world.scene());
  Enemy& target = world.SpawnEnemy({30, 30}, 1000);
  target.StopNavmMesh = true;
  auto fight = [&](double seconds) {
    for (int f = 0, n = static_cast<int>(seconds * 60); f < n; ++f) {
      if (f % 6 == 0) target.GetDamage(1.5f);
      world.Frames(1);
    }
  };
  fight(4);  // longer than a number's life
  size_t objects = world.scene().objectCount();
  EXPECT_GT(pools().damageNumbers->shownCount(), 5);
  fight(6);
  EXPECT_GT(pools().damageNumbers->shownTotal(), 90);
  EXPECT_EQ(world.scene().objectCount(), objects) << "numbers are records, not objects";
}

}  // namespace
}  // namespace rf::testing
