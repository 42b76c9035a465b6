// A gun lying in the arena: which gun it offers, the level it keeps from its
// set-up, what it shows before anyone walks onto it, its lifetime, and
// taking it in a real run.
#include "loadout/weapon_holder_item.h"

#include <gtest/gtest.h>

#include "loadout_fixture.h"
#include "platform/gui_widgets.h"
#include "platform/render_data.h"
#include "weapons/gun_icon.h"
#include "weapons/weapon.h"

namespace rf::testing_loadout {
namespace {

PlayerLevelManager& Levels(Player& p) { return *p.GetComponent<PlayerLevelManager>(); }

Weapon* Carried(Player& p, const std::string& id) {
  for (Weapon* w : p.weapons)
    if (w->WeaponID == id) return w;
  return nullptr;
}

TEST_F(LoadoutTest, TheLevelIsTheOneAtSetUpNotAtTaking) {
  StartRun();
  Levels(player()).currentLevel = 2;
  WeaponHolderItem* h = GunHolder();
  ASSERT_TRUE(h->isSetUp());
  EXPECT_EQ(h->gunLevel, 2);
  Levels(player()).currentLevel = 5;  // level-ups before it is taken
  h->OnTriggerEnter(collector());
  items().OnClickChangeWeapon();
  Seconds(0.3);
  ASSERT_EQ(player().weapon->WeaponID, h->weaponId);
  EXPECT_EQ(player().weapon->gunLevel, 2);
}

// The level goes with the holder: two holders of one gun at different levels
// each give their own, and the shared gun template is left alone.
TEST_F(LoadoutTest, EachHolderKeepsItsOwnLevel) {
  for (const char* id : {"SMG", "PumpShotgun"}) PlayerPrefs::SetInt(std::string(id) + "IS_UNLOCKED", 0);
  PlayerPrefs::SetInt("RevolverIS_UNLOCKED", 1);
  StartRun();
  Levels(player()).currentLevel = 1;
  WeaponHolderItem* low = GunHolder();
  Levels(player()).currentLevel = 4;
  WeaponHolderItem* high = GunHolder();
  struct Case {
    WeaponHolderItem* holder;
    int level;
  };
  for (const Case& c : {Case{high, 4}, Case{low, 1}}) {
    c.holder->OnTriggerEnter(collector());
    items().OnClickChangeWeapon();
    Seconds(0.3);
    EXPECT_EQ(player().weapon->gunLevel, c.level);
  }
  GameObject* fresh = Templates::Instantiate("Revolver", {50, 50}, 0, nullptr, &scene());
  EXPECT_EQ(fresh->GetComponentInChildren<Weapon>(true)->gunLevel, 0) << "the template keeps its own level";
}

TEST_F(LoadoutTest, WithOneUnlockedGunTheHolderOffersItEvenWhenHeld) {
  for (const char* id : {"SMG", "PumpShotgun"}) PlayerPrefs::SetInt(std::string(id) + "IS_UNLOCKED", 0);
  PlayerPrefs::SetInt("RevolverIS_UNLOCKED", 1);
  StartRun();
  ASSERT_EQ(player().weapons.size(), 1u);
  auto* h =
      Templates::Instantiate("Weapon Holder Item", {40, 40}, 0, nullptr, &scene())->GetComponent<WeaponHolderItem>();
  h->setNewWeaponTrue();
  Step(3);
  EXPECT_EQ(h->weaponId, "Revolver");
  EXPECT_EQ(h->GetWeaponObject(), "Revolver");
}

TEST_F(LoadoutTest, AHolderForANewGunLeavesOutTheOneInHand) {
  StartRun();
  ASSERT_GT(player().weapons.size(), 1u);
  std::string inHand = player().weapon->WeaponID;
  for (int i = 0; i < 20; ++i) {
    auto* h =
        Templates::Instantiate("Weapon Holder Item", {40, 40}, 0, nullptr, &scene())->GetComponent<WeaponHolderItem>();
    h->setNewWeaponTrue();
    Step(3);
    EXPECT_NE(h->weaponId, inHand);
    EXPECT_NE(Carried(player(), h->weaponId), nullptr) << h->weaponId;
  }
}

TEST_F(LoadoutTest, TheFloorHolderShowsItsGunAndLevelBeforeItIsReached) {
  StartRun();
  Levels(player()).currentLevel = 3;
  WeaponHolderItem* h = GunHolder();
  Weapon* gun = Carried(player(), h->weaponId);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(h->GetIcon(), gun->weaponIcon);
  EXPECT_EQ(h->gameObject().Find("Sprite")->GetComponent<GunPicture>()->weaponIcon, gun->weaponIcon);
  EXPECT_EQ(h->gameObject().Find("Level")->GetComponent<WorldText>()->text, "3");
  EXPECT_FALSE(items().changeWeaponBtnShown());
}

// Lifetimes at an item durability of 1.2: a gun holder 20 s -> 24 s.
TEST_F(LoadoutTest, AGunHolderLastsItsLifetimeTimesTheDurability) {
  StartRun();
  player().ChangeItemDurability(20);
  ASSERT_FLOAT_EQ(player().GetItemDurabilityMultyPlier(), 1.2f);
  WeaponHolderItem* h = GunHolder();
  EXPECT_FLOAT_EQ(h->lifeDuration, 24);
  Seconds(23.9);
  EXPECT_FALSE(h->vanishing());
  Seconds(0.2);
  EXPECT_TRUE(h->vanishing());
  Seconds(1);
  EXPECT_TRUE(scene().FindObjectsOfType<WeaponHolderItem>(true).empty()) << "shrunk away";
}

// The whole way in a real run: the holder lies on the player, the HUD's get
// button shows its gun, a click takes it.
TEST_F(LoadoutTest, AGunHolderTakenInARunReplacesTheGunInHand) {
  StartRun();
  Levels(player()).currentLevel = 2;
  std::string before = player().weapon->WeaponID;
  auto* h = Templates::Instantiate("Weapon Holder Item", player().gameObject().position(), 0, nullptr, &scene())
                ->GetComponent<WeaponHolderItem>();
  h->setNewWeaponTrue();
  Step(5);
  ASSERT_TRUE(items().changeWeaponBtnShown()) << "the collector touched it";
  std::string offered = h->weaponId;
  ASSERT_NE(offered, before);
  GameObject* button = scene().Find("Change Weapon Button", true);
  ASSERT_TRUE(button->activeInHierarchy());
  EXPECT_EQ(button->Find("Icon")->GetComponent<GunIconView>()->weaponIcon, h->GetIcon());
  Time::SetTimeScale(0);  // the card choice (or any panel) holds the game: the button does not take
  button->GetComponent<gui::Button>()->Click();
  Seconds(0.5);
  EXPECT_EQ(player().weapon->WeaponID, before);
  EXPECT_TRUE(items().changeWeaponBtnShown());
  Time::SetTimeScale(1);
  button->GetComponent<gui::Button>()->Click();
  Seconds(0.5);
  EXPECT_EQ(player().weapon->WeaponID, offered);
  EXPECT_EQ(player().weapon->gunLevel, 2);
  EXPECT_FALSE(items().changeWeaponBtnShown());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(scene().FindObjectsOfType<WeaponHolderItem>(true).empty());
}

}  // namespace
}  // namespace rf::testing_loadout
