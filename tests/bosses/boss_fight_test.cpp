// What every boss fight shows on top of its attacks: the name banner as it
// starts, and in phase two the body's new colour and its aura, never for a
// boss already dead.
#include "bosses/boss_fight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boss_world.h"
#include "platform/gui_widgets.h"
#include "platform/render_data.h"
#include "run/boss_banner.h"

namespace rf::testing {
namespace {

class BossFightTest : public BossTest {
 protected:
  BossBanner& Banner() { return *world.scene().FindObjectOfType<BossBanner>(true); }
  GameObject* Aura(FirePhantomBoss& b) { return b.gameObject().Find(b.phaseTwoAura); }
};

TEST_F(BossFightTest, TheBannerDropsInWithTheBossNameAndGoesAgain) {
  FirePhantomBoss& b = Boss();
  ASSERT_FALSE(b.bossName.empty());
  BossBanner& banner = Banner();
  EXPECT_TRUE(banner.running());
  EXPECT_EQ(banner.widgets.nameText->text, b.bossName);
  world.Seconds(banner.fadeInTime + 0.05f);
  EXPECT_FLOAT_EQ(banner.widgets.panel->alpha, 1);
  world.Seconds(banner.holdTime + banner.fadeOutTime + 0.2f);
  EXPECT_FALSE(banner.running());
  EXPECT_FALSE(banner.widgets.panel->gameObject().activeSelf());
}

TEST_F(BossFightTest, PhaseTwoRecoloursTheBodyAndShowsItsAura) {
  FirePhantomBoss& b = Boss();
  ASSERT_NE(Aura(b), nullptr);
  EXPECT_FALSE(Aura(b)->activeSelf());
  Color before = b.spriteRenderer->color;
  b.hp = b.initHP * 0.4f;
  b.AttackActivator(AttackType::DashAttack);  // the next choice below half changes the phase
  world.Seconds(b.phase2VfxDelay + 0.2f);
  EXPECT_TRUE(b.phaseTwoShown());
  EXPECT_TRUE(Aura(b)->activeSelf());
  EXPECT_EQ(b.spriteRestColor, b.phaseTwoColor);
  EXPECT_NE(b.spriteRenderer->color, before);
}

TEST_F(BossFightTest, ADeadBossShowsNoPhaseTwo) {
  FirePhantomBoss& b = Boss();
  GameObject* aura = Aura(b);
  ASSERT_NE(aura, nullptr);
  b.hp = b.initHP * 0.6f;
  b.GetDamage(b.initHP * 10);
  b.AttackActivator(AttackType::DashAttack);
  EXPECT_FALSE(b.phaseTwoShown());
  EXPECT_FALSE(aura->activeSelf());
}

// Content may set to 0 what some step divides by, or leave a table empty. A
// boss made from such content is either refused, naming the field, or
// fights on: it never hangs, never leaves the arena for a point at infinity.
TEST_F(BossFightTest, ZeroesAndEmptyTablesInContentAreRefusedOrFoughtThrough) {
  struct Case {
    const char* shipped;
    const char* type;
    const char* field;
    Json value;
  };
  // The stand-in neither hurts nor dies (a dead player sends the boss away).
  player().pulseDamage = 0;
  player().hp = 1e9f;
  const Json noChance = Json::array({{{"AttackType", "DashAttack"}, {"AttackChance", 0}}});
  const Json noTreeChance = Json::array({{{"AttackType", "Stomp"}, {"AttackChance", 0}}});
  const Case cases[] = {
      {"Fire Phantom Boss", "FirePhantomBoss", "phaseOneAttacks", noChance},
      {"Fire Phantom Boss", "FirePhantomBoss", "phaseTwoAttacks", Json::array()},
      {"Fire Phantom Boss", "FirePhantomBoss", "maxDashDuration", 0},
      {"Fire Phantom Boss", "FirePhantomBoss", "dashSpeed", 0},
      {"Fire Phantom Boss", "FirePhantomBoss", "fireAreaSpawnDelay", 0},
      {"Fire Phantom Boss", "FirePhantomBoss", "childCount", 0},
      {"Tree Boss", "TreeBoss", "phaseOneAttacks", noTreeChance},
      {"Tree Boss", "TreeBoss", "phaseTwoAttacks", Json::array()},
      {"Tree Boss", "TreeBoss", "jumpTimeToSky", 0},
      {"Tree Boss", "TreeBoss", "fallDuration", 0},
      {"Tree Boss", "TreeBoss", "dangerDurataion", 0},
      {"Shadow Boss", "ShadowBoss", "phase1Weapons", Json::array()},
      {"Shadow Boss", "ShadowBoss", "phase2Weapons", Json::array()},
      {"Shadow Boss", "ShadowBoss", "dashDuration", 0},
      {"Shadow Boss", "ShadowBoss", "dashSpeed", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shipped) + "." + c.field);
    std::string error = ErrorOfChangedTemplate(c.shipped, c.type, c.field, c.value);
    if (!error.empty()) {
      EXPECT_NE(error.find(c.field), std::string::npos) << error;
      continue;
    }
    Ref<BossFight> boss = RefTo(world.scene().FindObjectOfType<BossFight>());
    ASSERT_TRUE(boss);
    boss->gameObject().SetPosition(home() + Vec2{-6, 0});
    world.Seconds(6);
    ASSERT_TRUE(boss) << "the boss is still there";
    boss->hp = boss->initHP * 0.4f;  // phase two's table from the next choice on
    world.Seconds(6);
    ASSERT_TRUE(boss) << "the boss is still there";
    Vec2 at = boss->gameObject().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(Distance(at, home()), 100) << "the boss stays in the arena";
    boss->invulnerable = false;  // a summon may be under way
    boss->GetDamage(boss->initHP * 10);
    ASSERT_TRUE(world.RunUntil([&] { return !boss; }, 5)) << "the boss is gone before the next case";
  }
}

}  // namespace
}  // namespace rf::testing
