// The enemy core in a real gameplay scene: damage rounding and resistances,
// burning ticks, frost, weakness, knock-back, damage numbers shown, contact
// damage, death with drops and the silent retreat. And the contact of each
// enemy template on the real player standing still. And a shooter template
// whose parts are missing is refused as bad content.
#include "enemies/enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../player/run_fixture.h"
#include "../run/run_test_world.h"
#include "platform/collider.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "shots_fixture.h"
#include "support/frame_paces.h"
#include "weapons/damage_counter.h"
#include "weapons/healing_item.h"
#include "weapons/xp_item.h"

namespace rf::testing {
namespace {

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override { world.LoadQuietGamePlay(60, 100); }
  // An enemy far from the player (and from the others) that stands still.
  Enemy& Still(float hpFactor = 1) {
    Enemy& e = world.SpawnEnemy({40.0f + 3.0f * static_cast<float>(made++), 40}, hpFactor);
    e.StopNavmMesh = true;
    return e;
  }
  int made = 0;
  RunWorld world;
};

TEST_F(EnemyTest, DamageIsReducedByTheTypesResistanceAndRoundedToTwoDecimals) {
  struct Case {
    float damage;
    DamageType type;
    float normalRes, fireRes, explosiveRes, multiplier, removed;
  };
  const Case cases[] = {
      {0.125f, DamageType::normal, 0, 0, 0, 1, 0.12f},  // 12.5 goes to the even 12
      {0.375f, DamageType::normal, 0, 0, 0, 1, 0.38f},
      {10, DamageType::Fire, 90, 50, 0, 1, 5},
      {10, DamageType::explosive, 90, 0, 25, 1, 7.5f},
      {3, DamageType::normal, 20, 0, 0, 1.5f, 3.6f},
      {0.333f, DamageType::normal, 0, 0, 0, 1, 0.33f},
      {5, DamageType::normal, 150, 0, 0, 1, 0},  // a resistance above 100 never heals
      {5, DamageType::Fire, 0, 100, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Enemy& e = Still(10);
    e.normalDamageResistance = c.normalRes;
    e.fireDamageResistance = c.fireRes;
    e.explosiveDamageResistance = c.explosiveRes;
    e.currentDamageTakenMultiplier = c.multiplier;
    e.GetDamage(c.damage, c.type);
    EXPECT_NEAR(e.currentMaxHp - e.hp, c.removed, 1e-4) << c.damage << " of type " << static_cast<int>(c.type);
    EXPECT_LE(e.hp, e.currentMaxHp);
  }
  Enemy& shielded = Still();
  shielded.invulnerable = true;
  shielded.GetDamage(50);
  EXPECT_EQ(shielded.hp, 10);
  EXPECT_EQ(shielded.spriteColor, (Color{1, 1, 1, 1})) << "no flash while invulnerable";
}

// Facing left mirrors the whole body: a child on the right of an enemy that
// faces right is on its left once it faces left, and back; the hitbox still
// finds it and a hit still flashes it.
TEST_F(EnemyTest, FacingLeftMirrorsTheWholeBodyChildrenIncluded) {
  Enemy& e = Still(10);
  GameObject* firePoint = world.scene().CreateObject("Fire Point", &e.gameObject());
  firePoint->SetLocalPosition({0.5f, 0.2f});
  Vec2 player = world.player().gameObject().position();
  struct Case {
    float x;  // from the player
    bool left;
  };
  const Case cases[] = {{5, true}, {-5, false}, {3, true}};
  for (const Case& c : cases) {
    e.gameObject().SetPosition(player + Vec2{c.x, 40});
    world.Frames(1);
    Vec2 at = e.gameObject().position();
    EXPECT_EQ(e.facingLeft, c.left) << c.x;
    EXPECT_NEAR(firePoint->position().x, at.x + (c.left ? -0.5f : 0.5f), 1e-4f) << c.x;
    EXPECT_NEAR(firePoint->position().y, at.y + 0.2f, 1e-4f) << c.x;
    EXPECT_EQ(e.gameObject().localScale().y, 1) << "only x is mirrored";
  }
  std::vector<Collider*> found = Physics::OverlapCircle(world.scene(), e.gameObject().position(), 0.1f);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](Collider* c) { return c->CompareTag("Enemy Hitbox"); }))
      << "the mirrored hitbox is where the enemy is";
}

TEST_F(EnemyTest, AHitFlashesTheSpriteForHitTime) {
  Enemy& e = Still(10);
  e.GetDamage(1);
  EXPECT_EQ(e.spriteColor, e.hitColor);
  world.Seconds(e.hitTime + 0.05);
  EXPECT_EQ(e.spriteColor, (Color{1, 1, 1, 1}));
}

TEST_F(EnemyTest, AHitDuringTheFlashMovesItsEndAndAStoppedFlashStartsAnew) {
  const Color white{1, 1, 1, 1};
  Enemy& e = Still(10);
  e.GetDamage(1);
  world.Seconds(0.03);
  e.GetDamage(1);
  world.Seconds(0.04);
  EXPECT_EQ(e.spriteColor, e.hitColor) << "0.04 s after the second hit";
  world.Seconds(0.05);
  EXPECT_EQ(e.spriteColor, white);
  // Deactivating the enemy stops its flash; the next hit's flash ends again.
  e.GetDamage(1);
  e.gameObject().SetActive(false);
  e.gameObject().SetActive(true);
  e.GetDamage(1);
  EXPECT_EQ(e.spriteColor, e.hitColor);
  world.Seconds(e.hitTime + 0.05);
  EXPECT_EQ(e.spriteColor, white);
}

TEST_F(EnemyTest, BurningTicksEveryHalfSecondThroughTheFireResistance) {
  Enemy& e = Still(10);
  e.fireDamageResistance = 50;
  std::vector<double> ticks;
  float last = e.hp;
  double start = Time::time();
  e.GetFireDamage(4, 2);
  EXPECT_TRUE(e.burning);
  for (int f = 0; f < 180; ++f) {
    world.Frames(1);
    if (e.hp != last) {
      EXPECT_NEAR(last - e.hp, 1, 1e-4) << "4 x 0.5 = 2 raw fire damage, halved";
      ticks.push_back(Time::time() - start);
      last = e.hp;
    }
  }
  ASSERT_EQ(ticks.size(), 3u) << "a fourth tick would fall after the 2 s";
  EXPECT_NEAR(ticks[0], 0.52, 0.03);
  EXPECT_NEAR(ticks[1], 1.03, 0.03);
  EXPECT_NEAR(ticks[2], 1.55, 0.03);
  EXPECT_FALSE(e.burning);

  Enemy& immune = Still(10);
  immune.fireDamageResistance = 100;
  immune.GetFireDamage(4, 2);
  world.Seconds(2);
  EXPECT_FALSE(immune.burning) << "no flame";
  EXPECT_EQ(immune.hp, 100);
}

TEST_F(EnemyTest, FrostSlowsFromMoveSpeedAndAReapplicationRestartsTheTimer) {
  Enemy& e = Still();
  e.GetFrostEffect(50, 3);
  EXPECT_FLOAT_EQ(e.CurrentAgentSpeed(), e.moveSpeed * 0.5f);
  EXPECT_EQ(e.spriteColor, e.frostColor);
  world.Seconds(1);
  e.GetFrostEffect(50, 3);
  EXPECT_FLOAT_EQ(e.CurrentAgentSpeed(), e.moveSpeed * 0.5f) << "slows never stack";
  world.Seconds(2.9);
  EXPECT_TRUE(e.frozen) << "still slow at 3.9 s";
  world.Seconds(0.2);
  EXPECT_FALSE(e.frozen);
  EXPECT_FLOAT_EQ(e.CurrentAgentSpeed(), e.moveSpeed);
  EXPECT_EQ(e.currentBaseColor, (Color{1, 1, 1, 1}));

  Enemy& resistant = Still();
  resistant.frostEffectResistance = true;
  resistant.GetFrostEffect(80, 3);
  EXPECT_FLOAT_EQ(resistant.CurrentAgentSpeed(), resistant.moveSpeed);
}

TEST_F(EnemyTest, WeaknessRaisesTheDamageTakenForItsDuration) {
  Enemy& e = Still(10);
  e.GetWeaknessEffect(50, 1);
  e.GetDamage(2);
  EXPECT_FLOAT_EQ(e.hp, 97);
  world.Seconds(1.1);
  e.GetDamage(2);
  EXPECT_FLOAT_EQ(e.hp, 95);
  EXPECT_FALSE(e.weakened);
}

TEST_F(EnemyTest, KnockBackIsScaledByTheResistanceAndIgnoredWhenProtected) {
  auto pushed = [&](float resistance, bool invulnerable) {
    Enemy& e = Still();
    e.knockbackResistance = resistance;
    e.invulnerable = invulnerable;
    Vec2 before = e.gameObject().position();
    e.GetKnockBack(300, {1, 0});
    world.Seconds(0.1);
    float moved = e.gameObject().position().x - before.x;
    Destroy(&e.gameObject());
    return moved;
  };
  float free = pushed(0, false), half = pushed(50, false);
  EXPECT_GT(free, 0.1f);
  EXPECT_NEAR(half / free, 0.5f, 0.1f);
  EXPECT_NEAR(pushed(100, false), 0, 1e-4);
  EXPECT_NEAR(pushed(0, true), 0, 1e-4);
}

TEST_F(EnemyTest, DamageNumbersFollowTheSetting) {
  Enemy& e = Still(10);
  DamageCounter& numbers = *world.pools().damageNumbers;
  e.GetDamage(1);
  EXPECT_EQ(numbers.shownTotal(), 0) << "the setting is missing: no numbers";
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
  e.GetDamage(1);
  EXPECT_EQ(numbers.shownTotal(), 0) << "read only when told of the change";
  DamageCounter::SettingChanged(world.scene());
  e.GetDamage(2.25f);
  ASSERT_EQ(numbers.shownCount(), 1);
  numbers.ForEachNumber([&](const DamageCounter::Number& n, std::string_view text) {
    EXPECT_EQ(text, "2.2");
    EXPECT_EQ(numbers.WorldPosition(n), e.gameObject().position()) << "where the enemy stands";
  });
  e.GetFireDamage(2, 1.2f);
  world.Seconds(1.3);
  EXPECT_EQ(numbers.shownTotal(), 3) << "one for the hit, one per burning tick";
  EXPECT_EQ(numbers.parent.get(), world.gm().GetEnemyParent()) << "the numbers live in the enemies' space";
}

TEST_F(EnemyTest, ContactHurtsThePlayerOncePerTouch) {
  StandInPlayer& player = world.player();
  Enemy& e = world.SpawnEnemy({2, 0});
  e.collisionDamage = 3;
  ASSERT_TRUE(world.RunUntil([&] { return player.hitsTaken > 0; }, 3));
  EXPECT_FLOAT_EQ(player.maxHp - player.hp, 3) << "body and hitbox touching in one step are one contact";
}

TEST_F(EnemyTest, ABurningTickCanKillAndTheDeathRunsOnce) {
  GameManager& gm = world.gm();
  Enemy& e = Still();
  Ref<Enemy> burning(&e);
  Vec2 at = e.gameObject().position();
  e.xpSpawnRate = 100;
  e.GetFireDamage(19, 1);  // 9.5 per tick
  e.GetDamage(1);
  ASSERT_TRUE(world.RunUntil([&] { return !burning; }, 1)) << "killed by the first tick and gone";
  EXPECT_EQ(gm.GetKilledEnemiesNumber(), 1);
  EXPECT_EQ(world.pools().XpPool.CountActive(), 1) << "it still drops";
  XpItem* orb = world.scene().FindObjectOfType<XpItem>();
  ASSERT_NE(orb, nullptr);
  EXPECT_LE(Distance(orb->gameObject().position(), at), 0.2f * 1.42f) << "within the drop square";
  EXPECT_EQ(orb->gameObject().parent(), gm.GetObjectsParent());

  // More damage in the frame of the death lowers the hit points but does not die again.
  Enemy& f = Still();
  f.GetDamage(100);
  f.GetDamage(5);
  f.CheckEnemyHP();
  EXPECT_FLOAT_EQ(f.hp, -95);
  EXPECT_EQ(gm.GetKilledEnemiesNumber(), 2);
  EXPECT_EQ(world.pools().XpPool.CountActive(), 1) << "the test enemy drops no experience";
}

TEST_F(EnemyTest, DropRollsCompareAsTheRulesSay) {
  // xp: rate >= roll, so a rate of 0 still drops on a roll of 0; crystals: chance > roll.
  int xpDrops = 0, crystalDrops = 0;
  for (int i = 0; i < 600; ++i) {
    Enemy& e = Still();
    e.xpSpawnRate = 0;
    e.currentCrystalDropChance = 0;
    e.initCrystalNumberCanDrop = 3;
    int xpBefore = world.pools().XpPool.CountActive(), crystalsBefore = world.pools().CrystalPool.CountActive();
    e.GetDamage(100);
    xpDrops += world.pools().XpPool.CountActive() - xpBefore;
    crystalDrops += world.pools().CrystalPool.CountActive() - crystalsBefore;
  }
  EXPECT_GT(xpDrops, 0);
  EXPECT_LT(xpDrops, 20) << "about 1 %";
  EXPECT_EQ(crystalDrops, 0);
  Enemy& rich = Still();
  rich.xpSpawnRate = -1;
  rich.currentCrystalDropChance = 100;
  rich.initCrystalNumberCanDrop = 3;
  int before = world.pools().CrystalPool.CountActive();
  rich.GetDamage(100);
  EXPECT_EQ(world.pools().CrystalPool.CountActive() - before, 3);
}

TEST_F(EnemyTest, TheRetreatLeavesNoDropsScoreOrKill) {
  GameManager& gm = world.gm();
  Ref<Enemy> e(&world.SpawnEnemy({5, 0}));
  e->xpSpawnRate = 100;
  world.Seconds(0.2);
  ASSERT_EQ(gm.enemies.size(), 1u);
  e->EnemyGoOut();
  EXPECT_FALSE(e->agent->enabled());
  ASSERT_TRUE(world.RunUntil([&] { return !e; }, 10));
  EXPECT_GT(Time::time(), 4) << "walked out to 15 units first";
  EXPECT_EQ(gm.GetKilledEnemiesNumber(), 0);
  EXPECT_EQ(world.pools().XpPool.CountAll(), 0);
  EXPECT_TRUE(gm.enemies.empty());
}

// The retreat covers enemyFallBackSpeed units per second of game time at every frame pace.
TEST_F(EnemyTest, TheRetreatCoversTheSameGroundAtEveryFrameRate) {
  Vec2 home = world.player().gameObject().position();
  float angle = 0;
  for (const FramePace& pace : FramePaces()) {
    SCOPED_TRACE(pace.name);
    // One enemy per pace, 4 units out, each in its own direction.
    Vec2 out = Vec2::FromAngleDeg(angle += 90);
    Enemy& e = world.SpawnEnemy(home + out * 4);
    e.StopNavmMesh = true;
    world.Frames(1);
    Vec2 start = e.gameObject().position();
    e.EnemyGoOut();
    RunAtPace(world.engine(), pace, 1);
    Vec2 moved = e.gameObject().position() - start;
    EXPECT_NEAR(Dot(moved, out), e.enemyFallBackSpeed, e.enemyFallBackSpeed * Time::fixedDeltaTime() + 1e-3f);
    EXPECT_NEAR(Cross(moved, out), 0, 1e-3f) << "straight away from the player";
  }
}

// A shooter whose template names a child it does not have (the ball that
// charges, a hand, a beam, the warning zones, the barrel) is refused when it
// is made, with a message naming the template, the field and the child.
using ShooterPartsTest = ShotsTest;
TEST_F(ShooterPartsTest, AShooterTemplateLackingAChildItNeedsIsRefused) {
  struct Case {
    const char* shipped;
    const char* type;
    const char* field;
    Json value;
    const char* missing;
  };
  const Case cases[] = {
      {"Attacker Phantom", "AttackerPhantom", "chargeBall", "Lost Ball", "Lost Ball"},
      {"Shotgun Phantom", "ShotgunPhantom", "chargeBall", "Lost Ball", "Lost Ball"},
      {"Cluster Phantom", "ClusterPhantom", "leftHand", "Lost Hand", "Lost Hand"},
      {"Cluster Phantom", "ClusterPhantom", "chargeBall", "Lost Ball", "Lost Ball"},
      {"Laser Phantom", "LaserPhantom", "lasers", Json::array({"Body/Laser 1", "Body/Lost Beam"}), "Body/Lost Beam"},
      {"Laser Phantom", "LaserPhantom", "warningZones", "Body/Lost Zones", "Body/Lost Zones"},
      {"Fire Mortar Phantom", "FireMortarPhantom", "firePos", "Lost Barrel", "Lost Barrel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shipped) + "." + c.field);
    std::string error = ErrorOfChangedTemplate(c.shipped, c.type, c.field, c.value);
    EXPECT_NE(error.find("changed.json"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("\"Changed ") + c.shipped + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(std::string(".") + c.field + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("\"") + c.missing + "\""), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rf::testing

// Contact damage with the real templates: one enemy of each kind, alone,
// walks up to a player who stands still and hurts it. Its agent stops where
// the two bodies touch, so the player's body has to sit inside the reach of
// the hitboxes for the touch to count.
namespace rf::testing_run {
namespace {

class EnemyContactTest : public RunTest {};

TEST_F(EnemyContactTest, EachEnemyThatReachesAStandingPlayerHurtsIt) {
  struct Case {
    const char* enemy;
    Vec2 start;  // from the player
  };
  const Case cases[] = {
      {"Enemy Grunt", {3, 0}},        {"Enemy Brute", {0, -3}},        {"Enemy Runner", {-2.4f, 1.8f}},
      {"Enemy Swarmling", {0, 3.5f}}, {"Enemy Warden", {2.1f, -2.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    MakeRun(false);
    ASSERT_FALSE(player->NormalInvulnerable);
    Vec2 home = player->gameObject().position();
    float full = player->hp;
    GameObject* e = Templates::Instantiate(c.enemy, home + c.start);
    Enemy* enemy = e->GetComponent<Enemy>();
    enemy->InitializeHP(1);
    float closest = Distance(e->position(), home);
    bool hurt = StepUntil(
        [&] {
          closest = std::min(closest, Distance(e->position(), player->gameObject().position()));
          return player->hp < full;
        },
        5 * 60);
    EXPECT_TRUE(hurt) << "the enemy came within " << closest << " of the player and never hurt it";
    if (hurt) {
      EXPECT_FLOAT_EQ(full - player->hp, enemy->collisionDamage);
    }
    EXPECT_LT(Distance(player->gameObject().position(), home), 0.5f) << "the player stood where it was";
    Destroy(e);
    Destroy(&player->gameObject());
    Step();
  }
}

// The shipped enemies drop healing at the enemy's own odds (2 %, scaled by
// the player's item-drop factor): no template switches it off.
TEST_F(EnemyContactTest, EveryShippedEnemyCanDropHealingWhenItDies) {
  constexpr int kDeaths = 600;  // about 12 drops each at 2 %
  for (const char* name : {"Enemy Grunt", "Enemy Brute", "Enemy Runner", "Enemy Swarmling", "Enemy Warden"}) {
    SCOPED_TRACE(name);
    std::vector<HealingItem*> heals;
    scene().FindObjectsOfType(heals);
    size_t before = heals.size();
    for (int i = 0; i < kDeaths; ++i) {
      GameObject* e = Templates::Instantiate(name, {30.0f + static_cast<float>(i % 20), 30});
      Enemy* enemy = e->GetComponent<Enemy>();
      enemy->InitializeHP(1);
      EXPECT_GT(enemy->currentHealingItemDropChance, 0);
      enemy->GetDamage(1e6f);
      if (i % 50 == 49) Step();
    }
    Step();
    scene().FindObjectsOfType(heals);
    EXPECT_GT(heals.size(), before) << kDeaths << " deaths dropped no healing";
  }
}

}  // namespace
}  // namespace rf::testing_run
