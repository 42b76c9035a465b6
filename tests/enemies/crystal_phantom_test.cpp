// The crystal phantom: it patrols near where the player stood, runs out when
// the player comes close or when it is hurt, and leaves without a trace once
// out; it faces where it goes. Its flower rolls count a roll of 0..99 up to
// and including the odds: a rate of 10 gives a flower about 11 % of the time.
#include "enemies/crystal_phantom.h"

#include "platform/nav_agent.h"
#include "platform/scene.h"
#include "trait_world.h"
#include "weapons/crystal_flower.h"

namespace rf::testing {
namespace {

class CrystalPhantomTest : public TraitTest {};

TEST_F(CrystalPhantomTest, ItPatrolsNearThePlayerFleesWhenApproachedAndEscapesSilently) {
  CrystalPhantom& c = Make<CrystalPhantom>("Crystal Phantom", {10, 0});
  Ref<CrystalPhantom> alive(&c);
  // 5 units short of the player on its side, plus up to 2 on x and y.
  EXPECT_GE(c.targetpos.x, 5 - 1e-4f);
  EXPECT_LE(c.targetpos.x, 7 + 1e-4f);
  EXPECT_GE(c.targetpos.y, -1e-4f);
  EXPECT_LE(c.targetpos.y, 2 + 1e-4f);
  ASSERT_TRUE(world.RunUntil([&] { return c.finding; }, 5)) << "it reached its patrol point";
  EXPECT_FALSE(c.runOut);
  EXPECT_FALSE(c.gameObject().Find(c.warningObj)->activeSelf());
  // The player walks up to it.
  world.player().gameObject().SetPosition(c.gameObject().position() + Vec2{-1, 0});
  world.Frames(2);
  EXPECT_TRUE(c.runOut);
  EXPECT_TRUE(c.gameObject().Find(c.warningObj)->activeSelf());
  EXPECT_NEAR(Distance(c.targetpos, PlayerAt()), 40, 0.01f);
  EXPECT_GT(c.targetpos.x, PlayerAt().x) << "straight past the phantom";
  EXPECT_FALSE(c.facingLeft) << "it faces where it runs, away from the player";
  c.agent->speed = 60;
  ASSERT_TRUE(world.RunUntil([&] { return !alive; }, 3)) << "it got away";
  EXPECT_EQ(world.gm().GetKilledEnemiesNumber(), 0);
  EXPECT_EQ(world.pools().XpPool.CountAll(), 0) << "no drops";
}

TEST_F(CrystalPhantomTest, AnyHurtMakesItRunOut) {
  CrystalPhantom& c = Make<CrystalPhantom>("Crystal Phantom", {12, 5}, 10);
  world.Frames(1);
  EXPECT_FALSE(c.runOut);
  c.GetDamage(1);
  EXPECT_TRUE(c.runOut);
}

TEST_F(CrystalPhantomTest, FlowerRollsCountUpToAndIncludingTheOdds) {
  struct Case {
    float rate, multiplier;
    int count;
    double low, high;  // flowers per death
  };
  const Case cases[] = {
      {10, 1, 1, 0.103, 0.117},  // rolls 0..10 of 0..99: 11 %
      {0, 1, 1, 0.007, 0.013},   // a roll of 0 still counts
      {5, 2, 1, 0.103, 0.117},   // the player's crystal multiplier raises the odds
      {100, 1, 3, 3, 3},         // every roll hits
  };
  CrystalPhantom& c = Make<CrystalPhantom>("Crystal Phantom", {12, 5});
  c.StopNavmMesh = true;
  world.Frames(1);
  auto& pool = world.pools().CrystalFlowerPool;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rate);
    c.flowerDropRate = k.rate;
    c.globalCrystalDropsMultyplier = k.multiplier;
    c.flowerDropCount = k.count;
    const int deaths = 40000;
    long long flowers = 0;
    for (int i = 0; i < deaths; ++i) {
      int before = pool.CountActive();
      int dropped = c.FlowerRolls();
      ASSERT_EQ(pool.CountActive() - before, dropped);
      flowers += dropped;
      std::vector<CrystalFlower*> lying;
      if (dropped > 0) {
        world.scene().FindObjectsOfType(lying);
        for (CrystalFlower* f : lying) pool.Release(f);
      }
    }
    double perDeath = static_cast<double>(flowers) / deaths;
    EXPECT_GE(perDeath, k.low);
    EXPECT_LE(perDeath, k.high);
  }
}

}  // namespace
}  // namespace rf::testing
