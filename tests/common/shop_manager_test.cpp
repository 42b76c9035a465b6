// The gun catalogue against a real preference file: what is unlocked, the
// order guns go on sale, the damage bonus of a stored level, the gun a
// holder offers, and the checks that refuse a broken catalogue.
#include "common/shop_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "common/pref_keys.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace rf {
namespace {

ShopManager::WeaponProperties Gun(std::string id, bool unlocked = false, std::vector<float> bonus = {}) {
  ShopManager::WeaponProperties w;
  w.ID = id;
  w.WeaponPrefab = id + " Template";
  w.isUnlocked = unlocked;
  for (float b : bonus) w.Upgrades.push_back({b, 10});
  return w;
}

class ShopManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ringfire-shop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = PrefStore::Open((dir / "prefs.sqlite").string());
    PlayerPrefs::SetStore(store.get());
    shop.Weapons = {Gun("Pistol", true, {0, 10, 25}), Gun("Shotgun"), Gun("Rifle")};
    shop.FlowerWeapons = {Gun("Katana")};
  }
  void TearDown() override {
    PlayerPrefs::SetStore(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
  std::vector<std::string> UnlockedIds() const {
    std::vector<std::string> ids;
    for (auto& w : shop.GetAllUnlockedWeaponProperties()) ids.push_back(w.ID);
    return ids;
  }
  std::filesystem::path dir;
  std::unique_ptr<PrefStore> store;
  ShopManager shop;
};

TEST_F(ShopManagerTest, FirstStartUnlocksTheStartingGunsUnderTheirSavedKeys) {
  EXPECT_TRUE(UnlockedIds().empty());
  shop.GunInitialize();
  EXPECT_EQ(UnlockedIds(), std::vector<std::string>{"Pistol"});
  EXPECT_EQ(PlayerPrefs::GetInt(std::string("Pistol") + prefs::kIsUnlocked), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PistolIS_UNLOCKED"), 1) << "the key as saved games spell it";
}

TEST_F(ShopManagerTest, NormalGunsGoOnSaleInCatalogueOrderAndFlowerGunsComeLast) {
  shop.GunInitialize();
  EXPECT_TRUE(shop.WeaponReadyToSale("Shotgun"));
  EXPECT_FALSE(shop.WeaponReadyToSale("Rifle")) << "the rifle waits for the shotgun";
  EXPECT_FALSE(shop.WeaponReadyToSale("Katana")) << "flower guns are not in the sequence";
  shop.UnlockWeapon("Katana");
  shop.UnlockWeapon("Shotgun");
  EXPECT_TRUE(shop.WeaponReadyToSale("Rifle"));
  EXPECT_EQ(UnlockedIds(), (std::vector<std::string>{"Pistol", "Shotgun", "Katana"}));
  shop.UnlockWeapon("Rifle");
  EXPECT_FALSE(shop.WeaponReadyToSale("Rifle")) << "nothing is on sale once all are bought";
}

TEST_F(ShopManagerTest, TheDamageBonusReadsTheStoredLevelClampedToTheTable) {
  const ShopManager::WeaponProperties& pistol = shop.Weapons[0];
  struct Case {
    int storedLevel;
    float bonus;
  };
  for (Case c : {Case{0, 0}, Case{1, 10}, Case{2, 25}, Case{7, 25}, Case{-3, 0}}) {
    PlayerPrefs::SetInt(std::string("Pistol") + prefs::kLevel, c.storedLevel);
    EXPECT_FLOAT_EQ(shop.GetCurrentUpgradedWeaponDamagePercent(pistol), c.bonus) << "stored level " << c.storedLevel;
  }
  EXPECT_FLOAT_EQ(shop.GetCurrentUpgradedWeaponDamagePercent(shop.Weapons[1]), 0) << "an empty table";
  PlayerPrefs::SetInt(std::string("Pistol") + prefs::kLevel, 0);
  shop.UnlockNextUpgrade("Pistol");
  shop.UnlockNextUpgrade("Pistol");
  EXPECT_EQ(shop.GetWeaponLevel("Pistol"), 2);
}

TEST_F(ShopManagerTest, AGunHolderOffersAnUnlockedGunAndANewOneWhenAsked) {
  EXPECT_EQ(shop.GetPossibleRandomWeapon(false, ""), "") << "nothing unlocked";
  shop.GunInitialize();
  Rng rng(7);
  Random::SetCurrent(&rng);
  EXPECT_EQ(shop.GetPossibleRandomWeapon(true, "Pistol"), "Pistol Template")
      << "the only unlocked gun is offered even when it is the one in hand";
  shop.UnlockWeapon("Shotgun");
  shop.UnlockWeapon("Katana");
  std::set<std::string> offered;
  for (int i = 0; i < 200; ++i) offered.insert(shop.GetPossibleRandomWeapon(true, "Pistol"));
  EXPECT_EQ(offered, (std::set<std::string>{"Shotgun Template", "Katana Template"}));
  offered.clear();
  for (int i = 0; i < 200; ++i) offered.insert(shop.GetPossibleRandomWeapon(false, "Pistol"));
  EXPECT_EQ(offered.size(), 3u);
  Random::SetCurrent(nullptr);
}

TEST_F(ShopManagerTest, ABrokenCatalogueIsRefusedWithEveryProblemNamed) {
  shop.Weapons.push_back(Gun("Pistol"));
  shop.FlowerWeapons.push_back(Gun(""));
  shop.FlowerWeapons.back().WeaponPrefab.clear();
  try {
    shop.Validate("shop_manager.json");
    FAIL() << "a broken catalogue was accepted";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("shop_manager.json: Weapons[3].ID: \"Pistol\" is used twice"), std::string::npos) << what;
    EXPECT_NE(what.find("FlowerWeapons[1].ID: a gun needs an id"), std::string::npos) << what;
    EXPECT_NE(what.find("FlowerWeapons[1].WeaponPrefab: a gun needs a template"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace rf
