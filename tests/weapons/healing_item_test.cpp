// Pickups: flight to the player, collection, lifetimes with the durability
// multiplier, healing amounts, scrolls, muzzle flashes and the hidden trap.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/prefs.h"
#include "weapons/barrel_fire.h"
#include "weapons/crystal_item.h"
#include "weapons/experience_counter.h"
#include "weapons/healing_item.h"
#include "weapons/hidden_trap.h"
#include "weapons/scroll_holder.h"
#include "weapons/xp_item.h"

namespace rf::testing {
namespace {

class PickupTest : public CombatWorld {
 protected:
  void SetUp() override {
    player = MakePlayer();
    Frames(1);
    collector = player->gameObject().Find("ItemCollector")->GetComponent<Collider>();
  }
  HealingItem* Heal(Vec2 at) {
    return Templates::Instantiate("Healing Item", at, 0, nullptr, &scene())->GetComponent<HealingItem>();
  }
  Player* player = nullptr;
  Collider* collector = nullptr;
};

TEST_F(PickupTest, HealingLifetimeIsFixedWhenTheItemSetsItselfUp) {
  struct Case {
    float multiplierAtStart, multiplierLater, expires;
  };
  for (Case c : {Case{1.5f, 1.5f, 30}, Case{1, 3, 20}}) {
    player->currentItemDurabilityMultyplier = c.multiplierAtStart;
    HealingItem* item = Heal({20, 20});
    double born = engine.clock().time;
    Frames(2);
    player->currentItemDurabilityMultyplier = c.multiplierLater;
    while (!item->vanishing() && engine.clock().time - born < 60) Frames(1, 0.05);
    EXPECT_NEAR(engine.clock().time - born, c.expires, 0.1) << c.multiplierAtStart;
    Frames(30, 0.05);  // 0.5 s vanish
    EXPECT_FALSE(scene().FindObjectOfType<HealingItem>()) << "gone after vanishing";
  }
}

TEST_F(PickupTest, HealsByThePlayersAmountWhenItAppeared) {
  player->hp = 1;
  player->currentHealingAmount = 0.5f;
  HealingItem* item = Heal({20, 20});
  Frames(3);
  player->currentHealingAmount = 1.5f;
  item->OnTriggerEnter(*collector);
  EXPECT_FLOAT_EQ(player->hp, 1.5f);
}

// Fault: an item touched before its 0.01 s set-up healed by its own default,
// and one touched again while vanishing healed twice.
TEST_F(PickupTest, ItemTouchedAtOnceHealsOnceByThePlayersAmount) {
  player->hp = 1;
  player->currentHealingAmount = 1.25f;
  int heals = 0;
  player->OnGetHealingItem.Add([&] { ++heals; });
  HealingItem* item = Heal(player->gameObject().position());
  item->OnTriggerEnter(*collector);  // before any frame: no set-up yet
  item->OnTriggerEnter(*collector);
  Frames(5);
  EXPECT_EQ(heals, 1);
  EXPECT_FLOAT_EQ(player->hp, 2.25f);
  Frames(60);
  EXPECT_EQ(heals, 1);
}

TEST_F(PickupTest, ScrollIsCollectedOnceAndRemembered) {
  GameObject* o = Templates::Instantiate("Scroll Holder", {5, 5}, 0, nullptr, &scene());
  auto* holder = o->GetComponent<ScrollHolder>();
  holder->SetScroll(Scroll{"S1", "First page", "Once upon a time"});
  EXPECT_FALSE(holder->scroll.IsScrollCollected());
  holder->OnTriggerEnter(*collector);
  holder->OnTriggerEnter(*collector);
  EXPECT_EQ(PlayerPrefs::GetInt("S1SCROLL_COLLECTED"), 1);
  EXPECT_TRUE(holder->collected());
  Frames(40);
  EXPECT_FALSE(scene().FindObjectOfType<ScrollHolder>()) << "vanished";
}

TEST_F(PickupTest, AttractedCrystalLandsOnThePlayerWhenCloserThanAStep) {
  // Away from the real collector, flying to a stand-in point 0.05 units off.
  GameObject* home = scene().CreateObject("Home");
  home->SetPosition({50, 50});
  GameObject* o = Templates::Instantiate("Crystal Item", {50.05f, 50}, 0, nullptr, &scene());
  auto* crystal = o->GetComponent<CrystalItem>();
  Frames(1);
  crystal->player = home;
  crystal->GoTOPlayer();
  Frames(1);  // one frame at 10 units/s covers 0.05
  EXPECT_EQ(o->position(), home->position());
  home->SetPosition({52, 50});
  Frames(6);
  EXPECT_NEAR(o->position().x, 51.0f, 1e-3) << "keeps flying at its speed";
}

TEST_F(PickupTest, ExperienceTouchedWithoutAttractionIsCollected) {
  GameObject* o = Templates::Instantiate("Xp Item", {9, 9}, 0, nullptr, &scene());
  auto* xp = o->GetComponent<XpItem>();
  xp->SetXpAmount(7);
  EXPECT_FALSE(xp->IntoPlayer);
  xp->OnTriggerEnter(*collector);
  EXPECT_FLOAT_EQ(scene().System<ExperienceCounter>().total, 7);
  Frames(1);
  EXPECT_FALSE(scene().FindObjectOfType<XpItem>()) << "made without a pool: removed";
}

TEST_F(PickupTest, PlayerWalkingOverOrbsCollectsThemThroughThePhysics) {
  for (int i = 0; i < 3; ++i)
    Templates::Instantiate("Xp Item", player->gameObject().position() + Vec2{0.2f * i, 0}, 0, nullptr, &scene())
        ->GetComponent<XpItem>()
        ->SetXpAmount(5);
  Frames(5);
  EXPECT_FLOAT_EQ(scene().System<ExperienceCounter>().total, 15);
  EXPECT_EQ(scene().System<ExperienceCounter>().orbs, 3);
}

TEST_F(PickupTest, MuzzleFlashGoesBackToItsPoolAfterItsDelay) {
  ObjectPool<BarrelFire> pool({[&]() -> BarrelFire* {
                                 auto* f = Templates::Instantiate("Muzzle Flash", {}, 0, nullptr, &scene())
                                               ->GetComponent<BarrelFire>();
                                 f->gameObject().SetActive(false);
                                 return f;
                               },
                               [](BarrelFire* f) { f->gameObject().SetActive(true); },
                               [](BarrelFire* f) { f->gameObject().SetActive(false); }, {}});
  BarrelFire* flash = pool.Get();
  flash->pool = &pool;
  flash->destroyDelay = 0.2f;
  flash->Setup();
  Frames(11);
  EXPECT_TRUE(flash->gameObject().activeSelf());
  Frames(2);
  EXPECT_FALSE(flash->gameObject().activeSelf());
  EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(PickupTest, TrapSwingsOpenToNinetyDegreesAndStops) {
  GameObject* o = scene().CreateObject("Trap");
  scene().CreateObject("Section", o);
  auto* trap = o->AddComponent<HiddenTrap>();
  Frames(1);
  EXPECT_FALSE(trap->trapIsActive);
  trap->ActivateTrap();
  int frames = 0;
  while (trap->trapIsActive && frames < 2000) {
    Frames(1, 0.01);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.01, 9.0, 0.02);
  EXPECT_FLOAT_EQ(trap->trapSection->rotation(), 90);
  trap->ActivateTrap();
  Frames(10, 0.01);
  EXPECT_FLOAT_EQ(trap->trapSection->rotation(), 90);
  EXPECT_FALSE(trap->trapIsActive);
}

}  // namespace
}  // namespace rf::testing
