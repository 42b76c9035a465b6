// Enemy shots in a real gameplay scene: the run's speed factor, the plain
// shot's single end, the tracer's homing and its end at a wave end, and the
// cluster shot's burst: its ring, once per life and never after hitting the
// player, and a step of 0 degrees that makes no ring.
#include "enemies/enemy_projectile.h"

#include <gtest/gtest.h>

#include "enemies/fire_mortar_projectile.h"
#include "platform/render_data.h"
#include "platform/time.h"
#include "shots_fixture.h"

namespace rf::testing {
namespace {

// Takes shots from the scene's pools, launches them with Setup and ends them either by letting
// time run or by calling OnTriggerEnter and DestroyObj directly. The direct calls put two endings
// into the same step, with no frame between them. What became of a shot is read from the pool:
// active and idle counts show where it went, and refusedReleases shows whether it was handed back
// twice. Ring sizes are differences in the number of active plain shots, because a burst draws its
// shots from that same pool.
class EnemyProjectileTest : public ShotsTest {
 protected:
  NormallEnemyProjectile& Normal(Vec2 at) {
    NormallEnemyProjectile* shot = pools().EnemyNormalProjectilePool.Get();
    shot->gameObject().SetPosition(at);
    return *shot;
  }
  // Places a cluster without launching it; the caller still has to call Setup. The step and the
  // fixed start direction are written on each call, so a copy reused from the pool does not depend
  // on what an earlier test case gave it.
  EnemyClusterProjectile& Cluster(Vec2 at, float degrees) {
    EnemyClusterProjectile* c = pools().EnemyClusterProjectilePool.Get();
    c->gameObject().SetPosition(at);
    c->degreeBetweenProjectiles = degrees;
    c->randomStartDirection = false;
    return *c;
  }
  int plainShotsFlying() { return pools().EnemyNormalProjectilePool.CountActive(); }
};

TEST_F(EnemyProjectileTest, TheRunsSpeedFactorSpeedsUpPooledShotsButNotMortarShells) {
  world.gm().overallProjectileSpeed = 1.5f;
  NormallEnemyProjectile& normal = Normal({-30, 20});
  normal.Setup(5, 0.5f, 5, {1, 0});
  NormallEnemyProjectile* tracer = pools().EnemyTraserProjectilePool.Get();
  tracer->gameObject().SetPosition({30, -30});
  tracer->Setup(5, 0.5f, 5, {0, 1});
  EnemyClusterProjectile& cluster = Cluster({-30, -30}, 8);
  cluster.Setup(5, 0.5f, 5, {0, 1});
  // The list is typed as base pointers because the three shots are held through different types.
  // Each was set up with speed 5, and 5 x 1.5 = 7.5.
  for (EnemyProjectile* shot : std::initializer_list<EnemyProjectile*>{&normal, tracer, &cluster})
    EXPECT_FLOAT_EQ(shot->projetileSpeed, 7.5f) << shot->gameObject().name();

  auto& shell = Make<FireMortarEnemyProjectile>("Fire Mortar Shell", home() + Vec2{40, 0});
  float ownSpeed = shell.projetileSpeed;
  Vec2 start = normal.gameObject().position();
  world.Seconds(1);
  EXPECT_NEAR(normal.gameObject().position().x - start.x, 7.5f, 0.05f) << "7.5 units in a second";
  EXPECT_FLOAT_EQ(shell.projetileSpeed, ownSpeed) << "a shell keeps its own speed";
  // Checks the distance really covered in the one second as well as the stored speed, so a factor
  // applied only while moving would show up too.
  EXPECT_NEAR(shell.elapsedDistance, ownSpeed * 1, 0.05f);
}

TEST_F(EnemyProjectileTest, APlainShotThatHitsThePlayerIsGoneForGoodEvenIfItsLifeEndsInTheSameStep) {
  NormallEnemyProjectile& shot = Normal(home() + Vec2{5, 5});
  const int idle = pools().EnemyNormalProjectilePool.CountInactive();  // the pool starts with some
  // Passing true counts inactive shots as well. The shot under test is already out of the pool
  // here, so it is part of this total but not of the idle count above.
  const size_t shots = world.scene().FindObjectsOfType<NormallEnemyProjectile>(true).size();
  shot.Setup(0, 2, 5, {1, 0});
  shot.OnTriggerEnter(playerHitbox());
  // The hit has already finished the shot, so this second ending must do nothing. A release here
  // would raise the idle count or be refused, and both are checked below.
  shot.DestroyObj();  // its lifetime runs out in the same step
  EXPECT_FLOAT_EQ(damageTaken(), 2);
  world.Frames(1);
  EXPECT_EQ(pools().EnemyNormalProjectilePool.CountInactive(), idle) << "not handed back to the pool";
  EXPECT_EQ(pools().EnemyNormalProjectilePool.refusedReleases(), 0);
  EXPECT_EQ(world.scene().FindObjectsOfType<NormallEnemyProjectile>(true).size(), shots - 1) << "gone for good";
}

TEST_F(EnemyProjectileTest, ATracerFollowsThePlayerAndLandsOnIt) {
  NormallEnemyProjectile* tracer = pools().EnemyTraserProjectilePool.Get();
  ASSERT_NE(dynamic_cast<TracerEnemyProjectile*>(tracer), nullptr) << "the tracer pool hands out tracers";
  tracer->gameObject().SetPosition(home() + Vec2{0, 6});
  tracer->Setup(3, 1, 10, {1, 0});  // set off sideways: it turns at once
  world.Frames(1);
  Vec2 after = tracer->gameObject().position();
  EXPECT_NEAR(after.x, home().x, 1e-4f);
  // One frame at speed 3 covers 3 / 60 = 0.05 units, leaving 5.95 of the 6. With x unchanged, none
  // of that step went along the sideways direction given to Setup.
  EXPECT_NEAR(Distance(after, home()), 6 - 3.0f / 60, 1e-3f);
  ASSERT_TRUE(world.RunUntil([&] { return player().hitsTaken > 0; }, 3));
  EXPECT_FLOAT_EQ(damageTaken(), 1);
}

TEST_F(EnemyProjectileTest, TracersInFlightAtAWaveEndExpireAtOnceAndReturnToTheirPool) {
  auto& pool = pools().EnemyTraserProjectilePool;
  NormallEnemyProjectile* a = pool.Get();
  NormallEnemyProjectile* b = pool.Get();
  a->gameObject().SetPosition(home() + Vec2{20, 0});
  b->gameObject().SetPosition(home() + Vec2{-20, 0});
  a->Setup(1, 1, 10, {1, 0});
  b->Setup(1, 1, 10, {1, 0});
  NormallEnemyProjectile* idle = pool.Get();
  idle->DestroyObj();  // back in the pool before the wave ends
  world.Frames(1);
  // Counts expiry effects by object name, since other particle emitters may be in the scene.
  auto fades = [&] {
    int n = 0;
    for (ParticleEmitter* e : world.scene().FindObjectsOfType<ParticleEmitter>())
      n += e->gameObject().name() == "Enemy Shot Fade Vfx";
    return n;
  };
  int fadesBefore = fades();
  // Counts inactive projectiles too, so an equal total after the wave end means the tracers were
  // neither destroyed nor replaced by new copies.
  size_t effectsBefore = world.scene().FindObjectsOfType<EnemyProjectile>(true).size();
  ASSERT_EQ(world.gm().OnWaveEnd.size(), 2u) << "only the tracers in flight listen";
  world.gm().EndOfStage();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_EQ(pool.refusedReleases(), 0) << "the idle one was not released again";
  EXPECT_EQ(world.gm().OnWaveEnd.size(), 0u) << "a returned tracer leaves the event";
  EXPECT_EQ(world.scene().FindObjectsOfType<EnemyProjectile>(true).size(), effectsBefore);
  EXPECT_EQ(fades() - fadesBefore, 2) << "each shows its expiry effect";
  // Its lifetime no longer runs: taken again later, it lives its new life in full.
  world.Seconds(11);
  // The 11 seconds outlast the 10 second life given in Setup. An expiry still pending from that
  // life would try to release a tracer already in the pool and be counted here.
  EXPECT_EQ(pool.refusedReleases(), 0);
}

TEST_F(EnemyProjectileTest, AClusterBurstsIntoARingWhenItsLifeEndsOrItIsShotDown) {
  struct Case {
    float degrees;
    bool shotDown;
    int shots;
  };
  const Case cases[] = {{8, false, 45}, {7, false, 51}, {8, true, 45}, {30, false, 12}, {360, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees" << (c.shotDown ? ", shot down" : ""));
    int before = plainShotsFlying();
    EnemyClusterProjectile& cluster = Cluster({-30, 30}, c.degrees);
    // A cluster to be shot down gets a 10 second life, so only DestroyObj can end it within this
    // case. The others expire after 0.1 s, inside the 0.2 s run below. Speed 0 keeps them in
    // place.
    cluster.Setup(0, 0.5f, c.shotDown ? 10 : 0.1f, {0, 1});
    if (c.shotDown) cluster.DestroyObj();
    world.Seconds(0.2);
    EXPECT_EQ(plainShotsFlying() - before, c.shots);
    EXPECT_FALSE(cluster.gameObject().activeSelf()) << "back in its pool";
  }
  // The ring: 7 degrees apart from 0, the last gap wider (360 - 50 x 7 = 10).
  EnemyClusterProjectile& cluster = Cluster({30, 30}, 7);
  cluster.ProjSpeed = 1;
  cluster.Setup(0, 0.5f, 10, {0, 1});
  std::vector<float> angles;
  // Clears the rings of the cases above, so that the shots found after the burst belong to this
  // cluster alone.
  for (NormallEnemyProjectile* s : world.scene().FindObjectsOfType<NormallEnemyProjectile>()) s->DestroyObj();
  cluster.DestroyObj();
  // Brings negative angles into 0 to 360, so -10 becomes 350. The small threshold leaves a
  // rounding error just under 0 where it is; otherwise the first shot would turn into nearly 360
  // and sort last.
  for (NormallEnemyProjectile* s : world.scene().FindObjectsOfType<NormallEnemyProjectile>())
    angles.push_back(s->direction.AngleDeg() < -1e-3f ? s->direction.AngleDeg() + 360 : s->direction.AngleDeg());
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 51u);
  EXPECT_NEAR(angles.front(), 0, 1e-3f);
  EXPECT_NEAR(angles.back(), 350, 1e-3f);
}

// Whatever ends a cluster's life, it bursts at most once; after hitting the player, never.
TEST_F(EnemyProjectileTest, AClusterBurstsOnceOrNotAtAll) {
  struct Case {
    const char* what;
    bool ownTemplate;  // made by its creator, destroyed instead of pooled
    bool hitsPlayer;
    int ends;  // DestroyObj calls in the same step (lifetime, shot down)
    int shots;
  };
  // The 45 shots are 360 / 8. Two endings must still give one ring of 45, and a hit on the player
  // gives none, whether the cluster is pooled or not.
  const Case cases[] = {
      {"shot down as its life ends", false, false, 2, 45},
      {"shot down as its life ends, not pooled", true, false, 2, 45},
      {"hits the player as its life ends", false, true, 1, 0},
      {"hits the player and is shot down, not pooled", true, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int before = plainShotsFlying();
    // Eight units away with speed 0, the cluster does not reach the player by itself; the only hit
    // is the one made by hand below.
    EnemyClusterProjectile& cluster = Cluster(home() + Vec2{0, 8}, 8);
    cluster.SetPoolingSystemDontUse(c.ownTemplate);
    cluster.Setup(0, 0.5f, 10, {0, 1});
    float hp = player().hp;
    // The hit must come before the other endings: a cluster ended first would already have burst.
    if (c.hitsPlayer) cluster.OnTriggerEnter(playerHitbox());
    for (int i = 0; i < c.ends; ++i) cluster.DestroyObj();
    // No frame has run since the endings, so the ring has to be fired within the call itself.
    EXPECT_EQ(plainShotsFlying() - before, c.shots);
    EXPECT_FLOAT_EQ(hp - player().hp, c.hitsPlayer ? 0.5f : 0);
    EXPECT_EQ(pools().EnemyClusterProjectilePool.refusedReleases(), 0);
    for (NormallEnemyProjectile* s : world.scene().FindObjectsOfType<NormallEnemyProjectile>()) s->DestroyObj();
    world.Frames(1);
  }
}

TEST_F(EnemyProjectileTest, AStepOfZeroDegreesMakesNoRingAndContentMayNotGiveIt) {
  EnemyClusterProjectile& cluster = Cluster({-30, 30}, 0);
  cluster.Setup(0, 0.5f, 10, {0, 1});
  cluster.DestroyObj();
  EXPECT_EQ(plainShotsFlying(), 0) << "no ring, no endless loop";
  // 360 / 0.0001 would be 3.6 million shots, so the result is capped; a negative step counts as no
  // ring.
  EXPECT_EQ(RadialBurstCount(0.0001f), 360) << "never more than 360 shots";
  EXPECT_EQ(RadialBurstCount(-5), 0);
  // Sets the field to 0 in a changed copy of the template and returns the resulting error text,
  // which must name both file and field.
  std::string error =
      ErrorOfChangedTemplate("Enemy Cluster Projectile", "EnemyClusterProjectile", "degreeBetweenProjectiles", 0);
  EXPECT_NE(error.find("changed.json"), std::string::npos) << error;
  EXPECT_NE(error.find("degreeBetweenProjectiles"), std::string::npos) << error;
}

TEST_F(EnemyProjectileTest, AClusterTurnsToItsTargetColourOverItsLifeAndAtOnceForALifeOfZero) {
  EnemyClusterProjectile& cluster = Cluster({-30, 30}, 8);
  cluster.Setup(0, 0.5f, 2, {0, 1});
  ASSERT_NE(cluster.spriteRenderer.get(), nullptr);
  EXPECT_EQ(cluster.spriteRenderer->color, (Color{1, 1, 1, 1}));
  world.Seconds(1);
  // One second of a two second life is half the way from white to the target colour.
  Color half = LerpColor({1, 1, 1, 1}, cluster.targetColor, 0.5f);
  EXPECT_NEAR(cluster.spriteRenderer->color.g, half.g, 0.02f);
  cluster.DestroyObj();
  EnemyClusterProjectile& quick = Cluster({-30, 30}, 8);
  quick.Setup(0, 0.5f, 0, {0, 1});
  // No frame has run since Setup, so a life of 0 must set the final colour in Setup itself,
  // without a division by the lifetime.
  EXPECT_EQ(quick.spriteRenderer->color, quick.targetColor);
  world.Frames(2);
  EXPECT_FALSE(quick.gameObject().activeSelf()) << "burst at once";
}

}  // namespace
}  // namespace rf::testing
