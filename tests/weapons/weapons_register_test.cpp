// Every gun of the catalogue: its template makes the gun class it names,
// fires its own shots and flash in a scene without a player, reloads, and
// has its picture; the shop's table is what the shops rely on.
#include "weapons/weapons_register.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/shop_manager.h"
#include "gun_family_fixture.h"
#include "platform/audio_mix.h"
#include "platform/content.h"
#include "weapons/barrel_fire.h"
#include "weapons/gun_icon.h"

namespace rf::testing {
namespace {

// Runs the real shop catalogue against the gun templates: one test creates every listed gun and
// uses it until it reloads, another checks the order, locks and prices the shops depend on. The
// last registers deliberately bad templates and expects creating a copy to throw. All of them work
// in the scene of the shared fixture, so each gun is destroyed before the next is made.
class GunCatalogueTest : public GunFamilyWorld {};

TEST_F(GunCatalogueTest, EveryCatalogueGunLoadsFiresAndHasItsPicture) {
  const ShopManager& shop = ShopManager::Instance();
  // Sets expose duplicates: two entries sharing a class leave the class count below the gun count,
  // and a repeated shot sound makes insert report false.
  std::set<std::string> classes, shotSounds;
  int guns = 0;
  for (auto* list : {&shop.Weapons, &shop.FlowerWeapons})
    for (const auto& entry : *list) {
      ++guns;
      GameObject* o = Templates::Instantiate(entry.WeaponPrefab, {0, 0}, 0, nullptr, &scene());
      Weapon* gun = o->GetComponent<Weapon>();
      // Stops the test at once, because every check below reads through this pointer.
      ASSERT_NE(gun, nullptr) << entry.ID;
      EXPECT_EQ(gun->WeaponID, entry.ID);
      classes.insert(std::string(gun->TypeName()));
      ASSERT_FALSE(gun->fireSound.clips.empty()) << entry.ID;
      // Sounds are compared by canonical name, so two clip names that resolve to the same sound
      // count as one.
      std::string sound = audio::synth::Canonical(gun->fireSound.clips[0]);
      EXPECT_NE(sound, "Shot") << entry.ID << " has a shot sound of its own";
      EXPECT_TRUE(shotSounds.insert(sound).second) << entry.ID << " sounds like another gun";
      EXPECT_NE(GunIcons::Find(gun->weaponIcon), nullptr) << entry.ID << " draws its icon";
      EXPECT_NE(gun->gameObject().Find("Sprite/GunPart"), nullptr) << entry.ID << ": the gun in the hand";
      // Counted just before firing, so shots left over from an earlier gun cannot pass for this
      // gun's own.
      size_t before = scene().FindObjectsOfType<Projectile>().size();
      gun->Fire();
      EXPECT_EQ(gun->currentOneFireProjectiles.size(), static_cast<size_t>(gun->initNumberOfBulletPerShot)) << entry.ID;
      EXPECT_GT(scene().FindObjectsOfType<Projectile>().size(), before) << entry.ID << " fires";
      EXPECT_FALSE(scene().FindObjectsOfType<BarrelFire>().empty()) << entry.ID << " flashes";
      // Fires without waiting for the fire-rate delay; the limit of 600 ends the loop if a gun
      // never starts its reload.
      for (int i = 0; i < 600 && !gun->reloading; ++i) gun->Fire();
      EXPECT_TRUE(gun->reloading) << entry.ID << " empties its magazine";
      Frames(30);
      Destroy(o);
      Frames(1);
    }
  // Adding a gun to either list means raising both this number and the class count below.
  EXPECT_EQ(guns, 14);
  EXPECT_EQ(classes.size(), 14u) << "one class per gun";
}

TEST_F(GunCatalogueTest, TheShopSellsTheStartingGunsFirstAndTheRestAtRisingPrices) {
  const ShopManager& shop = ShopManager::Instance();
  const auto& normal = shop.Weapons;
  ASSERT_GE(normal.size(), 3u);
  EXPECT_EQ(normal[0].ID, "Revolver");
  EXPECT_EQ(normal[1].ID, "SMG");
  EXPECT_EQ(normal[2].ID, "PumpShotgun");
  // Starting from 0 also requires the first gun for sale to have a price above zero.
  int lastPrice = 0;
  for (size_t i = 0; i < normal.size(); ++i) {
    // Exactly the first three are unlocked, so a new gun must be placed after them and in price
    // order.
    EXPECT_EQ(normal[i].isUnlocked, i < 3) << normal[i].ID;
    EXPECT_FALSE(normal[i].flowerWay) << normal[i].ID;
    if (i >= 3) {
      EXPECT_GT(normal[i].Price, lastPrice) << normal[i].ID;
      lastPrice = normal[i].Price;
    }
  }
  EXPECT_GE(shop.FlowerWeapons.size(), 2u);
  EXPECT_LE(shop.FlowerWeapons.size(), 3u);
  for (const auto& f : shop.FlowerWeapons) {
    EXPECT_TRUE(f.flowerWay) << f.ID;
    EXPECT_FALSE(f.isUnlocked) << f.ID;
  }
  for (auto* list : {&shop.Weapons, &shop.FlowerWeapons})
    for (const auto& w : *list) {
      EXPECT_GE(w.Upgrades.size(), 3u) << w.ID;
      EXPECT_LE(w.Upgrades.size(), 5u) << w.ID;
      // Starts at 2 because each price is compared with the one before it, and the price of entry
      // 0 is left out of the comparison.
      for (size_t l = 2; l < w.Upgrades.size(); ++l)
        EXPECT_GT(w.Upgrades[l].Price, w.Upgrades[l - 1].Price) << w.ID << " level " << l;
    }
}

}  // namespace
}  // namespace rf::testing

namespace rf::testing {
namespace {

// A gun's own tuning value outside its range is bad content: the copy is
// refused with the file, the field and the range named.
TEST_F(GunCatalogueTest, OutOfRangeGunValuesAreRefusedNamingTheField) {
  // value is raw JSON pasted into the template text, which lets a case hold a number or an array
  // such as [1, -2].
  struct Case {
    const char* type;
    const char* field;
    const char* value;
  };
  // Both ends of the ranges are tried, with values too low and too high. The Sniper case uses a
  // field that belongs to the common Weapon, so inherited fields are covered as well.
  const Case cases[] = {
      {"AssultRifle", "explosivebulletSpeed", "-1"},
      {"AssultRifle", "explosivebulletPiercing", "5000"},
      {"CrystalLauncher", "countFireToFireSpecical", "0"},
      {"CrystalLauncher", "sharpCrystalBulletSize", "1e9"},
      {"DeathMachine", "minFireRate", "0"},
      {"DeathMachine", "spinDownSpeed", "-5"},
      {"HoleLuncher", "initHoleDuration", "1e9"},
      {"HoleLuncher", "holeScale", "[1, -2]"},
      {"Katana", "initKatanaRotateDamage", "-1"},
      {"Kunay", "maxCombo", "50"},
      {"Kunay", "kunayPerCombo", "-1"},
      {"Sniper", "initFireRate", "0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh name for each case keeps the templates apart in the register.
    std::string name = "Bad Gun " + std::to_string(n++);
    std::string text = std::string(R"({"name": ")") + name + R"(", "components": [{"type": ")" + c.type + R"(", ")" +
                       c.field + R"(": )" + c.value + "}]}";
    // Registration stands outside the try block: bad values are to be refused when a copy is made.
    // The file name passed here is the one the error must repeat.
    Templates::Register(name, Content::Value::Parse(text), "bad_gun.json");
    try {
      Templates::Instantiate(name, {0, 0}, 0, nullptr, &scene());
      // Reached only when nothing was thrown. It records the failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << c.type << "." << c.field << " = " << c.value << " was taken";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
      EXPECT_NE(what.find("outside the allowed range"), std::string::npos) << what;
      EXPECT_NE(what.find("bad_gun.json"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace rf::testing
