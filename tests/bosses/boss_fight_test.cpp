// What every boss fight shows on top of its attacks: the name banner as it
// starts, and in phase two the body's new colour and its aura, never for a
// boss already dead.
#include "bosses/boss_fight.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rf::testing
