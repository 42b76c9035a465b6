// The gun catalogue against a real preference file: what is unlocked, the
// order guns and talent levels go on sale, the damage bonus of a stored
// level, the gun a holder offers, and the checks that refuse a broken
// catalogue (also as the game's executable meets it at start).
#include "common/shop_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "common/pref_keys.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "support/run_command.h"

namespace rf {
namespace {

// The template name is derived from the id, so "Pistol" gives "Pistol Template" and an empty id
// still gives the non-empty " Template". Each bonus becomes one upgrade entry in the order given,
// its index being the level; without bonuses the table stays empty.
ShopManager::WeaponProperties Gun(std::string id, bool unlocked = false, std::vector<float> bonus = {}) {
  ShopManager::WeaponProperties w;
  w.ID = id;
  w.WeaponPrefab = id + " Template";
  w.isUnlocked = unlocked;
  for (float b : bonus) w.Upgrades.push_back({b, 10});
  return w;
}

// Each id makes one level, in order, so the first id is level 1 of the talent. An empty list gives
// a talent without levels, which the catalogue check is expected to refuse.
Talent TalentWith(std::string name, std::vector<std::string> levelIds) {
  Talent t;
  t.name = std::move(name);
  for (auto& id : levelIds) t.TalentLevels.push_back({id, id + " name", "", "", false, 5});
  return t;
}

// Each test gets its own folder with a real preference file, so a test can close the store and
// open the same file again as a later start would. The catalogue is filled in memory and nothing
// is stored yet: the Pistol's unlocked flag has no effect until GunInitialize runs.
class ShopManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ringfire-shop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off before TearDown leaves its file behind, and keys stored in it would
    // make guns look bought already.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = PrefStore::Open((dir / "prefs.sqlite").string());
    PlayerPrefs::SetStore(store.get());
    shop.Weapons = {Gun("Pistol", true, {0, 10, 25}), Gun("Shotgun"), Gun("Rifle")};
    shop.FlowerWeapons = {Gun("Katana")};
  }
  void TearDown() override {
    // PlayerPrefs holds only a raw pointer to the store, so it is detached before the store is
    // destroyed. The folder goes last, once the file in it is closed.
    PlayerPrefs::SetStore(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
  // Keeps the order in which the shop lists the guns, so comparisons with it check the order as
  // well as the content.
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
  // The Pistol carries the unlocked flag already, yet counts as locked: the stored key decides,
  // not the flag.
  EXPECT_TRUE(UnlockedIds().empty());
  shop.GunInitialize();
  EXPECT_EQ(UnlockedIds(), std::vector<std::string>{"Pistol"});
  EXPECT_EQ(PlayerPrefs::GetInt(std::string("Pistol") + prefs::kIsUnlocked), 1);
  // The literal is spelled out on purpose. The check above builds its key from the constant and
  // would still pass if the constant changed, while existing saves would no longer be found.
  EXPECT_EQ(PlayerPrefs::GetInt("PistolIS_UNLOCKED"), 1) << "the key as saved games spell it";
}

TEST_F(ShopManagerTest, NormalGunsGoOnSaleInCatalogueOrderAndFlowerGunsComeLast) {
  shop.GunInitialize();
  EXPECT_TRUE(shop.WeaponReadyToSale("Shotgun"));
  EXPECT_FALSE(shop.WeaponReadyToSale("Rifle")) << "the rifle waits for the shotgun";
  EXPECT_FALSE(shop.WeaponReadyToSale("Katana")) << "flower guns are not in the sequence";
  // Buying a flower gun first must not move the sequence along: the Rifle still needs the Shotgun.
  // The Katana is also listed last below although it was bought before the Shotgun, since the list
  // follows the catalogue and not the order of buying.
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
  // The table is 0, 10, 25, so valid levels are 0 to 2. A stored 7 is taken as 2 and gives 25; a
  // stored -3 is taken as 0 and gives 0.
  for (Case c : {Case{0, 0}, Case{1, 10}, Case{2, 25}, Case{7, 25}, Case{-3, 0}}) {
    PlayerPrefs::SetInt(std::string("Pistol") + prefs::kLevel, c.storedLevel);
    EXPECT_FLOAT_EQ(shop.GetCurrentUpgradedWeaponDamagePercent(pistol), c.bonus) << "stored level " << c.storedLevel;
  }
  EXPECT_FLOAT_EQ(shop.GetCurrentUpgradedWeaponDamagePercent(shop.Weapons[1]), 0) << "an empty table";
  // The loop leaves -3 stored, so the level is put back to 0 before two upgrades are expected to
  // end at 2.
  PlayerPrefs::SetInt(std::string("Pistol") + prefs::kLevel, 0);
  shop.UnlockNextUpgrade("Pistol");
  shop.UnlockNextUpgrade("Pistol");
  EXPECT_EQ(shop.GetWeaponLevel("Pistol"), 2);
}

TEST_F(ShopManagerTest, AGunHolderOffersAnUnlockedGunAndANewOneWhenAsked) {
  EXPECT_EQ(shop.GetPossibleRandomWeapon(false, ""), "") << "nothing unlocked";
  shop.GunInitialize();
  // The generator lives on this test's stack and is handed over by pointer, so it has to be
  // detached again before the test returns.
  Rng rng(7);
  Random::SetCurrent(&rng);
  // With true, the gun named in the second argument is left out of the draw. Here that would leave
  // nothing to offer, so the rule gives way.
  EXPECT_EQ(shop.GetPossibleRandomWeapon(true, "Pistol"), "Pistol Template")
      << "the only unlocked gun is offered even when it is the one in hand";
  shop.UnlockWeapon("Shotgun");
  shop.UnlockWeapon("Katana");
  std::set<std::string> offered;
  // The fixed seed makes the 200 draws the same in each run, and the set reduces them to the
  // distinct templates. The Pistol is in hand and the Rifle is still locked, so neither may turn
  // up.
  for (int i = 0; i < 200; ++i) offered.insert(shop.GetPossibleRandomWeapon(true, "Pistol"));
  EXPECT_EQ(offered, (std::set<std::string>{"Shotgun Template", "Katana Template"}));
  offered.clear();
  // With false the gun in hand may be drawn too, which brings the Pistol back as the third
  // template.
  for (int i = 0; i < 200; ++i) offered.insert(shop.GetPossibleRandomWeapon(false, "Pistol"));
  EXPECT_EQ(offered.size(), 3u);
  Random::SetCurrent(nullptr);
}

TEST_F(ShopManagerTest, ABrokenCatalogueIsRefusedWithEveryProblemNamed) {
  // SetUp left three normal guns and one flower gun, so the additions land at Weapons[3] and
  // FlowerWeapons[1], the places the messages must name.
  shop.Weapons.push_back(Gun("Pistol"));
  shop.FlowerWeapons.push_back(Gun(""));
  // Gun("") still fills in " Template", so the field is cleared to provoke the third problem.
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

TEST_F(ShopManagerTest, AGunWithThreeUpgradeEntriesStartsAtZeroAndIsAtItsMaximumAtLevelTwo) {
  const ShopManager::WeaponProperties& pistol = shop.Weapons[0];
  ASSERT_EQ(pistol.Upgrades.size(), 3u);
  EXPECT_EQ(shop.GetWeaponLevel("Pistol"), 0);
  shop.UnlockNextUpgrade("Pistol");
  EXPECT_EQ(shop.GetClampedWeaponLevel(pistol), 1);
  shop.UnlockNextUpgrade("Pistol");
  EXPECT_EQ(shop.GetClampedWeaponLevel(pistol), 2);
  // Levels count from 0, so the highest is one less than the number of entries: 2 + 1 = 3.
  EXPECT_EQ(shop.GetClampedWeaponLevel(pistol) + 1, static_cast<int>(pistol.Upgrades.size())) << "the maximum";
  PlayerPrefs::SetInt(std::string("Pistol") + prefs::kLevel, 9);
  EXPECT_EQ(shop.GetClampedWeaponLevel(pistol), 2) << "a stored level past the table is taken as the last";
  EXPECT_EQ(shop.GetClampedWeaponLevel(shop.Weapons[1]), 0) << "an empty table";
}

TEST_F(ShopManagerTest, AStartingGunStaysUnlockedWhenContentLaterClearsItsFlag) {
  shop.Weapons[1].isUnlocked = true;  // the shotgun ships unlocked in this version
  shop.GunInitialize();
  EXPECT_TRUE(shop.WeaponIsUnlocked("Shotgun")) << "unlocked at the first start though nobody bought it";
  // A later version ships without the flag; a later start repairs only missing keys.
  store.reset();
  PlayerPrefs::SetStore(nullptr);
  // The same file is opened again, so what the first start stored is all that carries over.
  store = PrefStore::Open((dir / "prefs.sqlite").string());
  PlayerPrefs::SetStore(store.get());
  shop.Weapons[1].isUnlocked = false;
  shop.GunInitialize(true);
  // The Shotgun's flag is now false, so only the key written at the first start can keep it
  // unlocked.
  EXPECT_TRUE(shop.WeaponIsUnlocked("Shotgun"));
  EXPECT_EQ(UnlockedIds(), (std::vector<std::string>{"Pistol", "Shotgun"}));
}

TEST_F(ShopManagerTest, TalentLevelsGoOnSaleInTheOrderOfTheTalentList) {
  shop.TalentRecords = {TalentWith("A", {"A_1", "A_2"}), TalentWith("B", {"B_1"})};
  // This list, not the order of the records, sets the order of sale: A_1, then B_1, then A_2. Its
  // levels count from 1, so {"A", 2, 30} means TalentLevels[1] of A.
  shop.Talents = {{"A", 1, 10}, {"B", 1, 20}, {"A", 2, 30}};
  shop.Validate("shop_manager.json");
  // These refer into the shop's own records, so the records must not be added to or replaced while
  // they are in use.
  const Talent::TalentLevel& a1 = shop.TalentRecords[0].TalentLevels[0];
  const Talent::TalentLevel& a2 = shop.TalentRecords[0].TalentLevels[1];
  const Talent::TalentLevel& b1 = shop.TalentRecords[1].TalentLevels[0];
  EXPECT_EQ(shop.LevelOf(shop.Talents[2]), &a2);
  EXPECT_TRUE(shop.TalentReadyToSale("A_1"));
  EXPECT_FALSE(shop.TalentReadyToSale("B_1"));
  shop.UnlockTalent(a1);
  EXPECT_TRUE(shop.IsTalentUnlocked(a1));
  EXPECT_EQ(PlayerPrefs::GetInt("A_1IS_UNLOCKED"), 1) << "the key as saved games spell it";
  EXPECT_TRUE(shop.TalentReadyToSale("B_1"));
  EXPECT_FALSE(shop.TalentReadyToSale("A_2")) << "A's second level waits for B's first";
  shop.UnlockTalent(b1);
  EXPECT_TRUE(shop.TalentReadyToSale("A_2"));
  shop.UnlockTalent(a2);
  EXPECT_FALSE(shop.TalentReadyToSale("A_2")) << "nothing is on sale once all are bought";
}

TEST_F(ShopManagerTest, AFlowerGunIsFoundForItsLevelBonusLikeANormalGun) {
  // With no level stored the Katana is at 0 and would give 2; one upgrade takes it to level 1,
  // whose bonus is 6.
  shop.FlowerWeapons[0].Upgrades = {{2, 0}, {6, 40}};
  ASSERT_NE(shop.FindWeapon("Katana"), nullptr);
  EXPECT_EQ(shop.FindWeapon("Katana"), &shop.FlowerWeapons[0]);
  EXPECT_EQ(shop.FindWeapon("Pistol"), &shop.Weapons[0]);
  EXPECT_EQ(shop.FindWeapon("Nothing"), nullptr);
  shop.UnlockNextUpgrade("Katana");
  EXPECT_FLOAT_EQ(shop.GetCurrentUpgradedWeaponDamagePercent(*shop.FindWeapon("Katana")), 6);
}

// Guns and talent levels store their unlocking under the id followed by the same suffix, so an id
// used by both would make buying one unlock the other.
TEST_F(ShopManagerTest, TalentOrdersAndIdsThatCannotBeSavedApartAreRefused) {
  // "Rifle" clashes with the third gun, "A_1" appears under both A and B, and the last talent has
  // neither name nor levels.
  shop.TalentRecords = {TalentWith("A", {"A_1", "Rifle"}), TalentWith("B", {"A_1"}), TalentWith("", {})};
  // A has two levels, so 3 is past its end, and "Nobody" has no record. The entry for B is valid
  // and stands among the bad ones.
  shop.Talents = {{"A", 3, 10}, {"Nobody", 1, 10}, {"B", 1, 5}};
  try {
    // Problems in the talent records are reported under the second file name, those in the guns
    // and the sale list under the first.
    shop.Validate("shop_manager.json", "talents.json");
    FAIL() << "a broken talent list was accepted";
  } catch (const ContentError& e) {
    std::string what = e.what();
    for (const char* says : {"shop_manager.json: Weapons[2].ID: \"Rifle\" is also a talent level's id",
                             "talents.json: Talents[1].TalentLevels[0].TalentID: \"A_1\" is used twice",
                             "talents.json: Talents[2].name: a talent needs a name",
                             "talents.json: Talents[2].TalentLevels: a talent needs at least one level",
                             "shop_manager.json: Talents[0].TalentLevel: 3, but \"A\" has 2 level(s)",
                             "shop_manager.json: Talents[1].Talent: no talent \"Nobody\" in talents.json"})
      EXPECT_NE(what.find(says), std::string::npos) << says << "\n" << what;
  }
}

// The game's executable refuses a broken catalogue at start, naming the file
// and the entry, with the bad-content exit code.
TEST(ShopManagerContent, TheGameStopsAtStartOnABrokenCatalogue) {
  namespace fs = std::filesystem;
  using Json = nlohmann::ordered_json;
  struct Case {
    const char* what;
    void (*spoil)(Json& shop);
    const char* says;
  };
  const Case cases[] = {
      {"two guns with one id", [](Json& j) { j["Weapons"][1]["ID"] = j["Weapons"][0]["ID"]; },
       "shop_manager.json: Weapons[1].ID: \"Revolver\" is used twice"},
      {"a gun id that is a talent level's", [](Json& j) { j["Weapons"][0]["ID"] = "HEALTH_TALENT_1"; },
       "shop_manager.json: Weapons[0].ID: \"HEALTH_TALENT_1\" is also a talent level's id"},
      {"an unknown talent", [](Json& j) { j["Talents"][0]["Talent"] = "NoSuchTalent"; },
       "shop_manager.json: Talents[0].Talent: no talent \"NoSuchTalent\""},
      {"a level past the talent's list", [](Json& j) { j["Talents"][0]["TalentLevel"] = 7; },
       "shop_manager.json: Talents[0].TalentLevel: 7, but \"HealthTalent\" has 2 level(s)"},
  };
  // The content is copied afresh for each case, so an error planted by one cannot show up in the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "shop-broken-catalogue";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(RINGFIRE_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    fs::path file = dir / "content" / "shop_manager.json";
    Json j = Json::parse(std::ifstream(file));
    c.spoil(j);
    // The temporary stream closes at the end of this statement, so the spoiled file is complete
    // before the game starts.
    std::ofstream(file) << j.dump(2);
    // The data folder of its own keeps the game away from real saves, and 2>&1 brings the error
    // output into the text searched below.
    auto r =
        testing_support::RunCommand(std::string(RINGFIRE_BINARY) + " --headless --frames 1 --content " +
                                    (dir / "content").string() + " --data-dir " + (dir / "data").string() + " 2>&1");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace rf
