// Player shots: piercing, explosions, burning, the end of a flight, black
// holes, and a shot that two hitboxes touch in one physics step.
#include "weapons/projectile.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "enemies/enemy_projectile.h"
#include "platform/collider.h"
#include "platform/content_value.h"
#include "platform/templates.h"
#include "weapons/black_hole.h"
#include "weapons/black_hole_projectile.h"
#include "weapons/crystal_item.h"

namespace rf::testing {
namespace {

// Most tests call OnTriggerEnter by hand instead of waiting for physics, which fixes the order of
// contacts. Frames are run only where time, movement or the blast's search for colliders matters.
class ProjectileTest : public CombatWorld {
 protected:
  // A pooled shot from a gun, set up at the origin flying along +x.
  Projectile* Shot(int piercing, bool explosive = false, float radius = 2, bool incendiary = false) {
    // The gun is made once per test and kept, so successive shots come from one pool and a
    // released shot can be handed out again.
    if (!gun_) gun_ = MakeGun();
    Projectile* p = gun_->ProjectilePool.Get();
    // Detached from its parent first, so the position and rotation set next are world values. A
    // reused shot may still have the place where its last flight ended.
    p->gameObject().SetParent(nullptr);
    p->gameObject().SetPosition({0, 0});
    p->gameObject().SetRotation(0);
    // Later numbers rest on these: speed 5, range 3, damage 4 and knockback 100. The flight
    // therefore reaches its range after 3 / 5 = 0.6 s, or 36 frames.
    p->ProjectileSetup(5, 3, 4, piercing, 100, 1, incendiary, explosive, radius, false, false);
    return p;
  }
  Weapon* gun_ = nullptr;
};

// A piercing of n lets the shot hit n + 1 enemies. With 1, targets 0 and 1 are hit, the second hit
// ends the shot, and targets 2 and 3 get nothing although contacts still arrive.
TEST_F(ProjectileTest, PiercingCountsTheEnemiesItPassesThrough) {
  for (int piercing : {0, 1, 2}) {
    Projectile* p = Shot(piercing);
    std::vector<Target*> targets;
    for (int i = 0; i < 4; ++i) {
      Collider* hb = nullptr;
      targets.push_back(MakeTarget({1.0f + i, 0}, &hb));
      p->OnTriggerEnter(*hb);
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(targets[i]->hits.size(), i <= piercing ? 1u : 0u) << "piercing " << piercing << " target " << i;
    EXPECT_TRUE(p->released);
    EXPECT_FALSE(p->gameObject().activeSelf()) << "back in its pool";
    // The targets go before the next round, and the frame lets that happen, so each round works
    // with its own four.
    for (auto* t : targets) Destroy(&t->gameObject());
    Frames(1);
  }
}

TEST_F(ProjectileTest, AHitKnocksBackThenDamagesThenBurns) {
  Projectile* p = Shot(0, false, 2, true);
  Collider* hb = nullptr;
  Target* t = MakeTarget({1, 0}, &hb);
  p->OnTriggerEnter(*hb);
  // The order is part of the rule being tested: the push comes first, then the damage, and burning
  // last.
  ASSERT_EQ(t->order, (std::vector<std::string>{"knock", "damage", "fire"}));
  EXPECT_FLOAT_EQ(t->knocks[0].first, 100);
  EXPECT_NEAR(t->knocks[0].second.x, 1, 1e-5);
  EXPECT_EQ(t->hits[0].type, DamageType::normal);
  EXPECT_FLOAT_EQ(t->burns[0].first, 3) << "level 0";
  EXPECT_FLOAT_EQ(t->burns[0].second, 5);
}

// The three levels lie on one line, 3 * (1 + 0.05 * level): level 10 gives 3 * 1.5 = 4.5 and level
// 20 gives 3 * 2 = 6.
TEST_F(ProjectileTest, BurningGrowsWithThePlayerLevel) {
  Projectile* p = Shot(0);
  EXPECT_FLOAT_EQ(p->FireDpsAtLevel(0), 3);
  EXPECT_FLOAT_EQ(p->FireDpsAtLevel(10), 4.5f);
  EXPECT_FLOAT_EQ(p->FireDpsAtLevel(20), 6);
}

TEST_F(ProjectileTest, ContactsWithoutADamageableOrTagCostNoPiercing) {
  // With piercing 0 a single counted contact would end the shot, so its still being unreleased
  // shows that neither contact counted: first a tagged hitbox with nothing to damage, then one
  // without the tag.
  Projectile* p = Shot(0);
  GameObject* bare = scene().CreateObject("Bare");
  GameObject* hb = scene().CreateObject("Hitbox", bare);
  hb->SetTag("Enemy Hitbox");
  auto* c = hb->AddComponent<CircleCollider>();
  p->OnTriggerEnter(*c);
  hb->SetTag("Untagged");
  p->OnTriggerEnter(*c);
  EXPECT_EQ(p->piercing, 0);
  EXPECT_FALSE(p->released);
}

TEST_F(ProjectileTest, ExplosiveShotHitsNormallyThenExplodesOnTheLastPierce) {
  // Piercing 1 makes the first contact an ordinary hit and the second the last one, which sets off
  // the blast in place of a normal hit.
  Projectile* p = Shot(1, true, 2);
  Collider *a = nullptr, *b = nullptr;
  Target* first = MakeTarget({1, 0}, &a);
  Target* second = MakeTarget({3, 0}, &b);
  Target* edge = MakeTarget({3, 2}, nullptr);  // exactly at the radius from the second contact
  Frames(1);                                   // colliders take their places
  p->OnTriggerEnter(*a);
  // Checked before the blast, because this target also lies exactly 2 units from the second
  // contact at x 3, on the edge of the radius.
  ASSERT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(first->hits[0].type, DamageType::normal);
  // The blast is centred on the shot and not on the collider it touched, so the shot must be moved
  // there by hand.
  p->gameObject().SetPosition({3, 0});
  p->OnTriggerEnter(*b);
  EXPECT_TRUE(p->released);
  ASSERT_EQ(second->hits.size(), 1u);
  EXPECT_EQ(second->hits[0].type, DamageType::explosive);
  ASSERT_EQ(edge->hits.size(), 1u) << "full damage at the edge";
  EXPECT_FLOAT_EQ(edge->hits[0].amount, 4);
  // The blast pushes twice: once outward, fading with distance as 1 - 2 / 2 = 0 here, and once
  // along the flight at full strength. Damage does not fade, so the edge still takes all 4.
  ASSERT_EQ(edge->knocks.size(), 2u);
  EXPECT_NEAR(edge->knocks[0].first, 0, 1e-4) << "no radial push at the edge";
  EXPECT_FLOAT_EQ(edge->knocks[1].first, 100) << "the hit's own push along the flight";
}

// Fault: one shot entering two hitboxes in the same physics step was released
// twice, exploding twice.
TEST_F(ProjectileTest, AReleasedShotIgnoresFurtherContactsUntilSetUpAgain) {
  // Both targets lie well within the radius of 2, so one blast hits each once. A second blast from
  // the other contact would raise both counts to 2.
  Projectile* p = Shot(0, true, 2);
  Collider *a = nullptr, *b = nullptr;
  Target* ta = MakeTarget({0.2f, 0}, &a);
  Target* tb = MakeTarget({0.2f, 0.1f}, &b);
  Frames(1);
  p->OnTriggerEnter(*a);
  p->OnTriggerEnter(*b);
  EXPECT_EQ(ta->hits.size(), 1u) << "one explosion";
  EXPECT_EQ(tb->hits.size(), 1u);
  // Zero refusals means the shot itself ignored the second contact; it did not lean on the pool to
  // turn away a double release.
  EXPECT_EQ(gun_->ProjectilePool.refusedReleases(), 0) << "released once";
  // Taken again and set up, it counts contacts again.
  Projectile* again = gun_->ProjectilePool.Get();
  // The pool must hand back the same object, otherwise the rest would not show that
  // ProjectileSetup makes a released shot count contacts again.
  ASSERT_EQ(again, p);
  again->ProjectileSetup(5, 3, 4, 0, 100, 1, false, false, 2, false, false);
  again->OnTriggerEnter(*a);
  EXPECT_EQ(ta->hits.size(), 2u);
}

TEST_F(ProjectileTest, FlightFadesAfterItsRangeThenEnds) {
  Projectile* p = Shot(0);
  // Set after the setup but before the fade begins at 0.6 s, so the flight ends at about 0.85 s.
  // The checks fall at 0.5 s, 0.67 s and 1.0 s, one in each stage.
  p->bulletFadeTime = 0.25f;
  Frames(30);  // 0.5 s at 5 units/s: 2.5 < 3
  EXPECT_FALSE(p->fading);
  Frames(10);
  EXPECT_TRUE(p->fading);
  EXPECT_TRUE(p->gameObject().activeSelf()) << "flies on while it fades";
  Frames(20);
  EXPECT_TRUE(p->released);
  EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(ProjectileTest, ExplosiveShotExplodesWhenItsFadeEnds) {
  Projectile* p = Shot(0, true, 2);
  p->bulletFadeTime = 0.1f;
  // The fade ends at about 0.7 s with the shot near x 3.5, roughly 1.02 units from this target.
  // Nothing is touched on the way, so only the end of the flight can cause the hit.
  Target* t = MakeTarget({3.7f, 1.0f});  // off the flight path, inside the blast
  Frames(60);
  EXPECT_TRUE(p->released);
  ASSERT_EQ(t->hits.size(), 1u);
  EXPECT_EQ(t->hits[0].type, DamageType::explosive);
}

TEST_F(ProjectileTest, AntiProjectileShotDestroysEnemyShotsAndPassesThroughEnemies) {
  // Set up by hand because Shot always passes false for the anti-projectile flag, the tenth
  // argument here.
  if (!gun_) gun_ = MakeGun();
  Projectile* p = gun_->ProjectilePool.Get();
  p->gameObject().SetParent(nullptr);
  p->ProjectileSetup(5, 3, 4, 1, 100, 1, false, false, 2, true, false);
  Collider* hb = nullptr;
  Target* enemy = MakeTarget({1, 0}, &hb);
  p->OnTriggerEnter(*hb);
  EXPECT_TRUE(enemy->hits.empty());
  EXPECT_EQ(p->piercing, 1) << "enemies cost nothing";
  std::vector<GameObject*> shots;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = Templates::Instantiate("Enemy Normal Projectile", {2.0f + i, 0}, 0, nullptr, &scene());
    ASSERT_NE(o->GetComponentInChildren<EnemyProjectile>(), nullptr);
    shots.push_back(o);
  }
  // Piercing counts enemy shots here just as it counts enemies for an ordinary shot: 1 allows two,
  // and the third contact meets a shot that is already released.
  for (GameObject* o : shots) p->OnTriggerEnter(*o->GetComponentInChildren<Collider>());
  EXPECT_TRUE(shots[0]->destroying());
  EXPECT_TRUE(shots[1]->destroying());
  EXPECT_FALSE(shots[2]->destroying()) << "piercing 1: two shots, then it ends";
  EXPECT_TRUE(p->released);
}

// An anti-projectile shot reads the collider it touches: a collider that is
// itself an enemy shot's. Every enemy shot the game ships has its collider on
// its own object, so each is shot down; a collider on a part under a shot is not.
TEST_F(ProjectileTest, AntiProjectileShotCountsOnlyAColliderThatIsTheEnemyShots) {
  const char* shipped[] = {"Enemy Normal Projectile", "Enemy Tracer Projectile", "Enemy Cluster Projectile",
                           "Shadow Boss Bullet",      "Shadow Boss Grenade",     "Tree Boss Cluster Bomb"};
  for (const char* name : shipped) {
    Projectile* p = Shot(0);
    // Switched on after Shot, whose setup has passed false for it. Piercing is 0, so one counted
    // enemy shot ends the flight.
    p->antiEnemyProjectile = true;
    GameObject* o = Templates::Instantiate(name, {2, 0}, 0, nullptr, &scene());
    // GetComponent looks at the object itself and not its children, which is the condition the
    // shot depends on. An enemy shot with its collider on a child would fail here.
    auto* collider = o->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr) << name << ": its collider is on its own object";
    p->OnTriggerEnter(*collider);
    EXPECT_TRUE(o->destroying()) << name;
    EXPECT_TRUE(p->released) << name;
  }
  Projectile* p = Shot(0);
  p->antiEnemyProjectile = true;
  GameObject* o = Templates::Instantiate("Enemy Normal Projectile", {2, 0}, 0, nullptr, &scene());
  // The collider sits on a child of a real enemy shot, so a lookup that climbed to the parent
  // would wrongly destroy it.
  GameObject* part = scene().CreateObject("Part", o);
  auto* partCollider = part->AddComponent<CircleCollider>();
  partCollider->isTrigger = true;
  p->OnTriggerEnter(*partCollider);
  EXPECT_FALSE(o->destroying()) << "a part's collider is not the shot's";
  EXPECT_EQ(p->piercing, 0) << "and costs no piercing";
  EXPECT_FALSE(p->released);
}

// The hole and its blast come out turned as their templates are turned.
TEST_F(ProjectileTest, BlackHoleAndItsBlastTakeTheirTemplatesRotation) {
  // The two angles differ from each other and from the shot's 0, so a rotation taken from the
  // wrong object would show.
  Templates::Register("Tilted Blast", Content::Value::Parse(R"({"name": "Tilted Blast", "rotation": 40})"));
  Templates::Register("Tilted Hole", Content::Value::Parse(R"({"name": "Tilted Hole", "rotation": 30,
      "components": [{"type": "BlackHole", "explosionVfx": "Tilted Blast"}]})"));
  GameObject* o = Templates::Instantiate("Black Hole Shot", {2, 1}, 0, nullptr, &scene());
  auto* shot = o->GetComponent<BlackHoleProjectile>();
  ASSERT_NE(shot, nullptr);
  // The hole is created by the last hit, so the template name must be in place before the contact
  // below.
  shot->blackHolePrefab = "Tilted Hole";
  shot->ProjectileSetup(5, 3, 4, 0, 100, 1, false, false, 2, false, true);
  Collider* hb = nullptr;
  MakeTarget({2, 1}, &hb);
  shot->OnTriggerEnter(*hb);
  auto holes = scene().FindObjectsOfType<BlackHole>();
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_FLOAT_EQ(holes[0]->gameObject().rotation(), 30);
  // Called directly, which skips the growing, waiting and shrinking that would otherwise come
  // before the blast.
  holes[0]->Explode();
  GameObject* blast = scene().Find("Tilted Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_FLOAT_EQ(blast->rotation(), 40);
}

TEST_F(ProjectileTest, BlackHoleShotLeavesItsHoleWhereItsLastHitLands) {
  GameObject* o = Templates::Instantiate("Black Hole Shot", {2, 1}, 0, nullptr, &scene());
  auto* shot = o->GetComponent<BlackHoleProjectile>();
  ASSERT_NE(shot, nullptr);
  shot->ProjectileSetup(5, 3, 4, 0, 100, 1, false, false, 2, false, true);
  // The values are scale, damage, range, knockback and duration. They are handed on when the hole
  // is made, so this has to come before the contact.
  shot->BlackHoleSetup({2, 2}, 30, 5, 50, 1);
  Collider* hb = nullptr;
  MakeTarget({2, 1}, &hb);
  shot->OnTriggerEnter(*hb);
  auto holes = scene().FindObjectsOfType<BlackHole>();
  ASSERT_EQ(holes.size(), 1u);
  // No frame has run, so the shot is still exactly where it was instantiated and the positions can
  // be compared without a tolerance.
  EXPECT_EQ(holes[0]->gameObject().position(), (Vec2{2, 1}));
  EXPECT_FLOAT_EQ(holes[0]->explodeDamage, 30);
  EXPECT_FLOAT_EQ(holes[0]->explodeRange, 5);
  EXPECT_EQ(holes[0]->normalScale, (Vec2{2, 2}));
  EXPECT_TRUE(o->destroying()) << "never pooled";
}

TEST_F(ProjectileTest, BlackHoleGrowsWaitsShrinksAndExplodes) {
  GameObject* o = Templates::Instantiate("Black Hole", {0, 0}, 0, nullptr, &scene());
  auto* hole = o->GetComponent<BlackHole>();
  // The last value is the wait of 1 s. With 0.5 s of growing and 0.5 s of shrinking the blast
  // comes at about 2 s, or 120 frames; the test runs 1 + 60 + 90 = 151.
  hole->Setup({1, 1}, 12, 4, 400, 1);
  Target* t = MakeTarget({1, 0});
  Frames(1);
  EXPECT_LT(o->localScale().x, 0.1f);
  Frames(60);  // 0.5 s grow, then the 1 s wait runs
  EXPECT_GT(o->localScale().x, 0.95f) << "grown (the last growth step lands just under full size)";
  EXPECT_TRUE(t->hits.empty());
  Frames(90);  // rest of the wait, 0.5 s shrink
  ASSERT_EQ(t->hits.size(), 1u);
  EXPECT_FLOAT_EQ(t->hits[0].amount, 12);
  EXPECT_EQ(t->hits[0].type, DamageType::explosive);
  // The push fades with distance: at 1 unit of a range of 4 it is 400 * 0.75 = 300, while the
  // damage above stays at its full 12.
  EXPECT_NEAR(t->knocks[0].first, 400 * (1 - 1.0f / 4), 1e-2);
}

}  // namespace
}  // namespace rf::testing

namespace rf::testing {
namespace {

TEST_F(CombatWorld, CrystalShardTurnsBackIntoACrystalWhereItEnds) {
  engine.LoadScene("GamePlay");
  Frames(2);
  GameObject* o = Templates::Instantiate("Crystal Shard", {3, 2}, 0, nullptr, &scene());
  auto* shard = o->GetComponent<Projectile>();
  shard->ProjectileSetup(5, 3, 4, 0, 100, 1, false, false, 2, false, true);
  // Counted first because the loaded scene may already hold crystals; only the difference belongs
  // to the shard.
  size_t before = scene().FindObjectsOfType<CrystalItem>().size();
  shard->ReleaseProjectile();
  auto crystals = scene().FindObjectsOfType<CrystalItem>();
  ASSERT_EQ(crystals.size(), before + 1);
  // Relies on the search listing the newest crystal last.
  EXPECT_EQ(crystals.back()->gameObject().position(), (Vec2{3, 2}));
  // The second call comes with no frame in between, while the shard can still be reached, and must
  // not leave another crystal.
  shard->ReleaseProjectile();
  EXPECT_EQ(scene().FindObjectsOfType<CrystalItem>().size(), before + 1) << "one crystal per shard";
}

}  // namespace
}  // namespace rf::testing
