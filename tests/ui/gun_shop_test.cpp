// The gun shop through its screen in the real menu scene, with a real
// preference file: what each gun button and the details show, buying and
// upgrading with the question, shortfalls, cancel, the unlock animation and
// the equip hint once across restarts, the keys; and a purchase carried into
// a run of the game's executable.
#include "ui/gun_shop.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/audio_player.h"
#include "common/pref_keys.h"
#include "menu_fixture.h"
#include "platform/animator.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/scene.h"
#include "player/player.h"
#include "support/run_command.h"
#include "weapons/gun_icon.h"
#include "weapons/weapon.h"

namespace rf::testing_menu {
namespace {

// Stands in front of the game's audio player and notes every effect played.
class EffectRecorder : public Component, public IAudioPlayer {
  RF_COMPONENT(EffectRecorder)
 public:
  // Clip names in the order they were played. A test that compares the whole list clears it first,
  // because sounds from opening and clicking through the menu land here too.
  std::vector<std::string> played;
  // The second argument is ignored, so tests can check which effects played and in what order, but
  // nothing about the value passed with them.
  void sfxPlayer(const std::string& clip, float) override { played.push_back(clip); }
  void StartGameplayMusic(bool) override {}
  float GetCurrentMusicVolume() const override { return 1; }
  void SetMusicPitch(float, float) override {}
  void SetMusicVolume(float, float, float) override {}
};

// The shipped catalogue with the SMG and the pump shotgun to buy (the SMG
// with four upgrade levels) and one flower gun.
Json TestCatalogue() {
  // Dumping and parsing again gives a separate copy, so the edits below never touch the content
  // that was loaded.
  Json j = Json::parse(Content::Load("Shop Manager").Dump());
  Json firstThree = Json::array();  // the shipped catalogue's first three normal guns
  // The order is kept, and the edits below rely on it: index 0 is the Revolver, 1 the SMG and 2
  // the pump shotgun. The Revolver stays as shipped, so tests that expect its 7%, 9% or price of
  // 150 depend on the shipped numbers.
  for (int i = 0; i < 3; ++i) firstThree.push_back(j["Weapons"][i]);
  j["Weapons"] = firstThree;
  j["Weapons"][1]["isUnlocked"] = false;
  j["Weapons"][1]["Price"] = 100;
  // Entry n describes level n. Entry 0 comes with the gun, hence its price of 0, and the first
  // upgrade costs the 50 of entry 1. Four entries make level 3 the top.
  j["Weapons"][1]["Upgrades"] = Json::parse(
      R"([{"DamageUpPercent": 4, "Price": 0}, {"DamageUpPercent": 6, "Price": 50},
          {"DamageUpPercent": 8, "Price": 100}, {"DamageUpPercent": 10.5, "Price": 200}])");
  j["Weapons"][2]["isUnlocked"] = false;
  j["Weapons"][2]["Price"] = 300;
  // The flower gun borrows the pump shotgun's template under an ID of its own, so it does not
  // clash with the normal gun at index 2. With two entries, a single upgrade for 2 flowers takes
  // it to its top level.
  j["FlowerWeapons"] = Json::parse(R"([{"ID": "BloomShotgun", "PersianName": "Bloom Shotgun",
      "Discription": "Paid in flowers.", "WeaponPrefab": "Pump Shotgun", "Price": 5, "flowerWay": true,
      "Upgrades": [{"DamageUpPercent": 3, "Price": 0}, {"DamageUpPercent": 5, "Price": 2}]}])");
  return j;
}

// Each test starts with the test catalogue installed as the ShopManager instance and a recorder
// for effects. Tests store what the player owns, open the shop with OpenShop, act through its
// buttons, then compare the screen with the preference file.
class GunShopTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseCatalogue(TestCatalogue());
    // The recorder lives in the persistent scene because the tests load other scenes after this
    // point and still read it through recorder_.
    recorder_ = engine.persistentScene().CreateObject("Effect Recorder")->AddComponent<EffectRecorder>();
  }
  void TearDown() override {
    MenuTest::TearDown();
    // The instance points at catalogue_, a member of this fixture. It has to be cleared before the
    // fixture is destroyed, or the next user of ShopManager would follow a dangling pointer.
    ShopManager::SetInstanceForTesting(nullptr);
  }
  void UseCatalogue(const Json& j) {
    // Tests call this again after SetUp has already filled catalogue_, so it is reset first and
    // nothing of the earlier catalogue is left over. The object's address stays the same.
    catalogue_ = ShopManager();
    Content::Read(Content::Value::Parse(content_.TakeTexts(j).dump()), "test catalogue", catalogue_);
    ShopManager::SetInstanceForTesting(&catalogue_);
  }
  // The menu of a player past the first run's tutorial, with the gun shop open.
  void OpenShop(int crystals = 0, int flowers = 0, bool firstLaunch = true) {
    // Pass false when the test has already done the first launch and stored unlocks or levels of
    // its own, or when it continues on a reopened store.
    if (firstLaunch) FirstLaunch();
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    // Both balances are overwritten on every call, even with firstLaunch false, so a restarted
    // test states again what the player has. They are written before LoadMenu so that the scene
    // starts with them.
    PlayerPrefs::SetInt(prefs::kCrystalNumber, crystals);
    PlayerPrefs::SetInt(prefs::kCrystalFlowerNumber, flowers);
    LoadMenu();
    // There are two switches to wait for: the menu coming up, then the change from the start panel
    // to the shop. The ASSERT macros return from the function they are in, which is why this
    // helper returns void.
    ASSERT_TRUE(WaitForTheSwitch());
    MouseClick("Gun Shop Button");
    ASSERT_TRUE(WaitForTheSwitch());
    ASSERT_TRUE(TakesInput("Gun Shop Panel"));
  }
  // Looked up anew on each call, since a test may load the menu several times and a kept pointer
  // would belong to an old scene. It dereferences the result, so the menu must be loaded.
  GunShop& shop() { return *scene().FindObjectOfType<GunShop>(true); }
  GunShopHolder* Holder(const std::string& id) {
    // Buying rebuilds the list of buttons, so empty entries and objects already being destroyed
    // are skipped. Otherwise a test could read the old button of a gun instead of its new one.
    for (auto& h : shop().holders())
      if (h && !h->destroying())
        if (auto* holder = h->GetComponent<GunShopHolder>(); holder->weaponProperties.ID == id) return holder;
    return nullptr;
  }
  void Select(const std::string& id) {
    GunShopHolder* h = Holder(id);
    ASSERT_NE(h, nullptr) << id;
    // Clicks the button component directly, so selecting does not depend on where the button lies
    // on the screen. The step gives the shop a frame to show the selection.
    h->GetComponent<gui::Button>()->Click();
    Step();
  }
  // Which face the gun's button shows.
  std::string Face(const std::string& id) {
    GunShopHolder* h = Holder(id);
    if (!h) return "no button";
    // Joins all active faces, so a button wrongly showing two gives "Buy Face+Lock Face" and one
    // showing none gives an empty string. Either way the comparison with a single name fails.
    std::string faces;
    for (const char* face : {"Unlocked Face", "Buy Face", "Lock Face"})
      if (h->gameObject().Find(face)->activeSelf()) faces += (faces.empty() ? "" : "+") + std::string(face);
    return faces;
  }
  std::string Text(const std::string& name) { return Find(name)->GetComponent<gui::Label>()->text; }
  // Plays the unlock animation to its end (it runs a few seconds of real time).
  void FinishTheUnlock() {
    // Stops as soon as the animation is hidden, with 600 frames as the limit, so an animation that
    // never ends fails the check below instead of hanging the test.
    for (int i = 0; i < 600 && Shown("Weapon Unlock Anime"); ++i) Step();
    ASSERT_FALSE(Shown("Weapon Unlock Anime"));
    Step(30);  // the shop fades back in
  }
  // Reads the stored balance, not the label on the screen, so a test can check the two separately.
  int Crystals() { return PlayerPrefs::GetInt(prefs::kCrystalNumber); }
  int Flowers() { return PlayerPrefs::GetInt(prefs::kCrystalFlowerNumber); }
  // Tells only whether the clip was played at some time since the list was last cleared. Tests
  // that care about order or extra sounds compare the list itself.
  bool Played(const std::string& clip) {
    return std::find(recorder_->played.begin(), recorder_->played.end(), clip) != recorder_->played.end();
  }

  ShopManager catalogue_;
  // Owned by its object in the persistent scene; the fixture only points at it.
  EffectRecorder* recorder_ = nullptr;
};

TEST_F(GunShopTest, TheButtonsShowEachGunsFaceAndTheFirstGunIsSelected) {
  OpenShop();
  ASSERT_EQ(shop().holders().size(), 4u) << "three normal guns, then the flower gun";
  EXPECT_EQ(Face("Revolver"), "Unlocked Face");
  EXPECT_EQ(Face("SMG"), "Buy Face") << "the first locked normal gun is on sale";
  EXPECT_EQ(Face("PumpShotgun"), "Lock Face") << "the next waits for it";
  EXPECT_EQ(Face("BloomShotgun"), "Buy Face") << "a flower gun is on sale whatever the order";
  // OpenShop selects no gun, so this is the shop's own choice on opening.
  EXPECT_EQ(shop().selectedId(), "Revolver");
  EXPECT_EQ(Text("Gun Name"), "Revolver");
  // The expected icon and magazine size are taken from the gun's stats, so the test still holds
  // when those numbers are rebalanced.
  const ShopGunStats& stats = GunStatsOf("Revolver");
  EXPECT_FALSE(stats.weaponIcon.empty());
  EXPECT_EQ(Find("Gun Header Icon")->GetComponent<GunIconView>()->weaponIcon, stats.weaponIcon);
  EXPECT_EQ(Find("Icon")->GetComponent<GunIconView>()->weaponIcon, stats.weaponIcon);
  EXPECT_EQ(Text("Gun Magazine"), std::to_string(stats.initMagazineSize));
  // The three sections exclude each other: a gun still waiting for the one before it offers
  // neither a purchase nor an upgrade.
  Select("PumpShotgun");
  EXPECT_TRUE(Shown("Lock Section"));
  EXPECT_FALSE(Shown("Buy Section"));
  EXPECT_FALSE(Shown("Upgrade Section"));
  Select("BloomShotgun");
  EXPECT_TRUE(Shown("Buy Section"));
  EXPECT_TRUE(Shown("Buy Flower Icon"));
  EXPECT_FALSE(Shown("Buy Crystal Icon")) << "a flower gun's price is in flowers";
  EXPECT_EQ(Text("Buy Price"), "5");
}

TEST_F(GunShopTest, TheUpgradeSectionShowsTheLevelItsMarkersAndTheMaximum) {
  // A case with atMax set leaves next empty, since there is no next level to compare and the loop
  // checks the Max Damage text instead.
  struct Case {
    const char* gun;
    int stored;
    bool atMax;
    const char* current;
    const char* next;
  };
  const Case cases[] = {
      {"Revolver", 2, true, "9%", ""},   // three entries: level 2 is the top
      {"Revolver", 7, true, "9%", ""},   // a stored level past the table is the top
      {"SMG", 2, false, "8%", "10.5%"},  // four entries, level 2 of 3
      {"SMG", 0, false, "4%", "6%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gun) + " at " + std::to_string(c.stored));
    // Every case starts from an empty store, so a level or unlock stored by the case before cannot
    // leak into this one.
    PlayerPrefs::DeleteAll();
    FirstLaunch();
    ShopManager::Instance().UnlockWeapon(c.gun);
    // The level is written straight into the preferences because buying could never reach 7 in a
    // table of three entries. It must be stored before the shop opens.
    PlayerPrefs::SetInt(std::string(c.gun) + prefs::kLevel, c.stored);
    OpenShop(0, 0, false);
    Select(c.gun);
    ASSERT_TRUE(Shown("Upgrade Section"));
    EXPECT_EQ(Text("Current Level Damage"), c.current);
    EXPECT_EQ(Shown("Upgrade Button"), !c.atMax);
    EXPECT_EQ(Shown("Damage Change"), !c.atMax);
    EXPECT_EQ(Shown("Max Damage"), c.atMax);
    if (c.atMax) {
      EXPECT_EQ(Text("Max Damage"), c.current) << "the maximum repeats the current bonus";
    } else {
      EXPECT_EQ(Text("Next Level Damage"), c.next);
    }
    // The same limit the shop should apply. For the Revolver, a stored 7 with three entries gives
    // min(7, 2) = 2, so markers 0 and 1 are coloured and 2 and 3 stay white. The SMG at 0 has no
    // coloured marker.
    int level = std::min(c.stored, static_cast<int>(ShopManager::Instance().FindWeapon(c.gun)->Upgrades.size()) - 1);
    for (int i = 0; i < 4; ++i) {
      Color marker = Find("Level Icon " + std::to_string(i))->GetComponent<gui::Image>()->color;
      EXPECT_EQ(marker == shop().levelIconAquiredColor, i < level) << "marker " << i;
      if (i >= level) {
        // Checked for the exact white, because the comparison above would accept any colour other
        // than the acquired one.
        EXPECT_EQ(marker, (Color{1, 1, 1, 1})) << "marker " << i;
      }
    }
  }
}

// Buying with exactly the price: asked first, paid, the next normal gun on
// sale, the unlock animation with its sounds in order, then the equip hint.
TEST_F(GunShopTest, BuyingAGunWithExactlyItsPricePutsTheNextOnSaleAndPlaysTheUnlock) {
  OpenShop(100);
  Select("SMG");
  ASSERT_TRUE(Shown("Buy Section"));
  EXPECT_EQ(Text("Buy Price"), "100");
  MouseClick("Buy Button");
  ASSERT_TRUE(Shown("Gun Shop Question"));
  EXPECT_EQ(Crystals(), 100) << "nothing is spent before the answer";
  // Cleared once the question is open, so the list compared below starts with the sounds of the
  // Yes press.
  recorder_->played.clear();
  MouseClick("Gun Shop Yes");
  EXPECT_FALSE(Shown("Gun Shop Question"));
  EXPECT_EQ(Crystals(), 0);
  EXPECT_TRUE(ShopManager::Instance().WeaponIsUnlocked("SMG"));
  EXPECT_EQ(Face("SMG"), "Unlocked Face");
  EXPECT_EQ(Face("PumpShotgun"), "Buy Face") << "the lists were rebuilt";
  EXPECT_TRUE(Shown("Upgrade Section")) << "the bought gun shows as unlocked";
  EXPECT_EQ(Text("Crystal Count"), "0") << "the start menu's counter";
  EXPECT_EQ(Text("Gun Shop Crystal Count"), "0");
  EXPECT_TRUE(Shown("Weapon Unlock Anime"));
  EXPECT_FALSE(TakesInput("Gun Shop Panel")) << "the shop fades out for the animation";
  EXPECT_EQ(Find("Unlock Gun Icon")->GetComponent<GunIconView>()->weaponIcon, GunStatsOf("SMG").weaponIcon);
  FinishTheUnlock();
  // Comparing the whole list checks the order and also that no further effect was played between
  // the answer and the shop's return.
  EXPECT_EQ(recorder_->played, (std::vector<std::string>{"Gun Buy", "Crystal Move", "Orb Activated", "Gun Blast",
                                                         "Gun Absorb", "Crystal To Portal"}));
  EXPECT_TRUE(TakesInput("Gun Shop Panel"));
  EXPECT_TRUE(Shown("Gun Equip Hint")) << "the first unlock ever";
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstGunUnlocked), 1);
  MouseClick("Gun Equip Hint OK");
  EXPECT_FALSE(Shown("Gun Equip Hint"));
}

TEST_F(GunShopTest, AShortfallSpendsNothingOpensNothingAndSaysSo) {
  struct Case {
    const char* what;
    const char* gun;
    bool unlocked;
    const char* button;
    int crystals, flowers;
    bool counterShakes;
  };
  // Each case is one short of its price: 99 of 100, 149 of 150, 4 of 5 and 1 of 2. The other
  // currency is plentiful, so a shop charging the wrong one would let the purchase through and
  // fail the test.
  const Case cases[] = {
      {"a crystal gun one short", "SMG", false, "Buy Button", 99, 1000, true},
      {"a crystal upgrade one short", "Revolver", true, "Upgrade Button", 149, 1000, true},
      {"a flower gun one short", "BloomShotgun", false, "Buy Button", 1000, 4, false},
      {"a flower upgrade one short", "BloomShotgun", true, "Upgrade Button", 1000, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    FirstLaunch();
    if (c.unlocked) ShopManager::Instance().UnlockWeapon(c.gun);
    OpenShop(c.crystals, c.flowers, false);
    // Cleared after the shop has opened but before the gun is selected, so the single expected
    // sound also means that selecting plays no effect.
    recorder_->played.clear();
    Select(c.gun);
    MouseClick(c.button);
    EXPECT_FALSE(Shown("Gun Shop Question"));
    EXPECT_FALSE(Shown("Weapon Unlock Anime"));
    EXPECT_EQ(Crystals(), c.crystals);
    EXPECT_EQ(Flowers(), c.flowers);
    EXPECT_EQ(ShopManager::Instance().WeaponIsUnlocked(c.gun), c.unlocked);
    EXPECT_EQ(ShopManager::Instance().GetWeaponLevel(c.gun), 0);
    EXPECT_EQ(recorder_->played, std::vector<std::string>{"No Crystal"});
    // The sound is the same for both currencies, but the crystal counter may only shake when it is
    // crystals that are short.
    EXPECT_EQ(Find("Gun Shop Crystal Counter")->GetComponent<Animator>()->IsInState("No Crystal"), c.counterShakes);
  }
}

TEST_F(GunShopTest, CancelLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    const char* gun;
    const char* button;
    bool keys;
  };
  const Case cases[] = {
      {"buying, No by the mouse", "SMG", "Buy Button", false},
      {"upgrading, Enter on No (where the focus starts)", "Revolver", "Upgrade Button", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    OpenShop(500, 50);
    Select(c.gun);
    MouseClick(c.button);
    ASSERT_TRUE(TakesInput("Gun Shop Question"));
    // The key case presses Confirm without moving the focus, so it passes only if the question
    // opens with the focus on No. With the focus on Yes, the upgrade would be bought.
    if (c.keys)
      Press(Key::Confirm);
    else
      MouseClick("Gun Shop No");
    EXPECT_FALSE(Shown("Gun Shop Question"));
    EXPECT_EQ(Crystals(), 500);
    EXPECT_EQ(ShopManager::Instance().WeaponIsUnlocked("SMG"), false);
    EXPECT_EQ(ShopManager::Instance().GetWeaponLevel("Revolver"), 0);
    EXPECT_TRUE(TakesInput("Gun Shop Panel"));
  }
}

TEST_F(GunShopTest, UpgradingPaysInTheGunsCurrencyAndShowsTheNewLevel) {
  FirstLaunch();
  ShopManager::Instance().UnlockWeapon("BloomShotgun");
  // Exactly the two upgrade prices, 150 crystals for the Revolver and 2 flowers for the flower
  // gun, so both balances must end at 0. False keeps the unlock stored just above.
  OpenShop(150, 2, false);
  Select("Revolver");
  EXPECT_EQ(Text("Upgrade Price"), "150");
  MouseClick("Upgrade Button");
  MouseClick("Gun Shop Yes");
  EXPECT_EQ(Crystals(), 0);
  EXPECT_EQ(ShopManager::Instance().GetWeaponLevel("Revolver"), 1);
  EXPECT_EQ(Text("Upgrade Level"), "1");
  EXPECT_EQ(Text("Current Level Damage"), "7%");
  EXPECT_TRUE(Played("Gun Upgrade"));
  Select("BloomShotgun");
  EXPECT_TRUE(Shown("Upgrade Flower Icon"));
  MouseClick("Upgrade Button");
  MouseClick("Gun Shop Yes");
  EXPECT_EQ(Flowers(), 0) << "a flower gun's upgrade is paid in flowers";
  EXPECT_EQ(ShopManager::Instance().GetWeaponLevel("BloomShotgun"), 1);
  EXPECT_FALSE(Shown("Upgrade Button")) << "its top level";
  EXPECT_FALSE(Shown("Weapon Unlock Anime")) << "an upgrade plays no unlock";
}

// The hint follows the first unlock ever only: a restart (the store file
// opened again) and a second purchase show none.
TEST_F(GunShopTest, TheEquipHintFollowsTheFirstUnlockOnlyAcrossRestarts) {
  OpenShop(100, 5);
  Select("BloomShotgun");
  MouseClick("Buy Button");
  MouseClick("Gun Shop Yes");
  EXPECT_EQ(Flowers(), 0);
  FinishTheUnlock();
  EXPECT_TRUE(Shown("Gun Equip Hint"));
  // The menu scene is left before the store is opened again, so the restart does not swap the
  // preferences under a running shop.
  engine.LoadScene("Demo");
  OpenStore();
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstGunUnlocked), 1);
  // The store is kept, so the flower gun and the hint's mark come from the file. Only the balances
  // are set again, to the price of the SMG.
  OpenShop(100, 0, false);
  EXPECT_EQ(Face("BloomShotgun"), "Unlocked Face");
  Select("SMG");
  MouseClick("Buy Button");
  MouseClick("Gun Shop Yes");
  FinishTheUnlock();
  EXPECT_TRUE(TakesInput("Gun Shop Panel"));
  EXPECT_FALSE(Shown("Gun Equip Hint"));
}

TEST_F(GunShopTest, TheKeysMoveThroughTheShopAndBackLeavesIt) {
  OpenShop(100);
  // Tab to the SMG's button and Confirm selects it; Confirm on Buy asks.
  for (int i = 0; i < 12 && shop().selectedId() != "SMG"; ++i) {
    Press(Key::FocusNext);
    // Confirm is pressed only when the focus has reached the SMG's button, so the other controls
    // passed on the way are not triggered. Twelve presses are the limit, and the assertion below
    // catches a focus that never arrives.
    if (gui::KeyFocus(engine) == Holder("SMG")->GetComponent<gui::Button>()) Press(Key::Confirm);
  }
  ASSERT_EQ(shop().selectedId(), "SMG");
  // The focus is placed directly, so this part does not depend on how many controls lie between
  // the gun's button and Buy.
  gui::SetKeyFocus(engine, Find("Buy Button")->GetComponent<gui::Button>());
  Press(Key::Confirm);
  ASSERT_TRUE(TakesInput("Gun Shop Question"));
  Press(Key::Back);
  EXPECT_FALSE(Shown("Gun Shop Question")) << "Back cancels the question";
  EXPECT_TRUE(TakesInput("Gun Shop Panel")) << "and stays in the shop";
  EXPECT_EQ(Crystals(), 100);
  Press(Key::Back);
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_FALSE(Shown("Gun Shop Panel"));
  EXPECT_TRUE(TakesInput("Start Panel"));
  EXPECT_FALSE(Shown("Quit Panel")) << "the press that left the shop is not the start panel's";
}

// A flower gun's bought upgrade level raises its level damage bonus as a normal gun's does.
TEST_F(GunShopTest, AFlowerGunsBoughtLevelRaisesItsDamageBonus) {
  Json j = TestCatalogue();
  j["FlowerWeapons"][0]["ID"] = "PumpShotgun";  // the template's own WeaponID
  // Removes the normal pump shotgun, so that the ID now given to the flower gun names one entry
  // only.
  j["Weapons"].erase(2);
  UseCatalogue(j);
  PlayerPrefs::SetInt(std::string("PumpShotgun") + prefs::kLevel, 1);
  GameObject* o = Templates::Instantiate("Pump Shotgun", {0, 0}, 0, nullptr, &scene());
  Weapon* gun = o->GetComponentInChildren<Weapon>(true);
  ASSERT_NE(gun, nullptr);
  float before = gun->GetCurrentDamage();
  gun->OnWeaponGet(2);
  // Level 1 of the flower gun gives 5%, and 5 x 2 = 10. Had the bought level been ignored, entry 0
  // would give 3 x 2 = 6.
  EXPECT_FLOAT_EQ(gun->lvlDamagePercent, 10) << "5% of the bought level, times run level 2";
  EXPECT_GT(gun->GetCurrentDamage(), before);
}

// With crystals given through the store: a second gun bought and upgraded in
// the shop, the game's executable then runs on that data folder, and a later
// start of a run carries both guns, the upgraded one at its level.
TEST_F(GunShopTest, ABoughtAndUpgradedGunIsCarriedIntoTheNextRun) {
  namespace fs = std::filesystem;
  Json j = Json::parse(Content::Load("Shop Manager").Dump());
  Json firstThree = Json::array();  // the shipped catalogue's first three normal guns
  for (int i = 0; i < 3; ++i) firstThree.push_back(j["Weapons"][i]);
  j["Weapons"] = firstThree;
  j["Weapons"][1]["isUnlocked"] = false;
  j["Weapons"][1]["Price"] = 100;
  j["Weapons"].erase(2);
  UseCatalogue(j);
  fs::path content = dir_ / "content";
  fs::copy(RINGFIRE_CONTENT_DIR, content, fs::copy_options::recursive);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // well before the executable reads it. It replaces the catalogue in the copied folder only.
  std::ofstream(content / "shop_manager.json") << j.dump(2);

  int upgradePrice = j["Weapons"][1]["Upgrades"][1]["Price"].get<int>();
  // Enough for the gun and its first upgrade and no more, so a final balance of 0 shows that both
  // were paid in full.
  OpenShop(100 + upgradePrice);
  Select("SMG");
  MouseClick("Buy Button");
  MouseClick("Gun Shop Yes");
  FinishTheUnlock();
  MouseClick("Gun Equip Hint OK");
  MouseClick("Upgrade Button");
  MouseClick("Gun Shop Yes");
  EXPECT_EQ(Crystals(), 0);
  engine.LoadScene("Demo");
  // The store is detached before it is destroyed, so PlayerPrefs never points at a dead object,
  // and the test lets go of it before the executable starts on the same folder.
  PlayerPrefs::SetStore(nullptr);
  prefs_.reset();

  auto r = testing_support::RunCommand(std::string(RINGFIRE_BINARY) + " --headless --scene GamePlay --frames 90" +
                                       " --content " + content.string() + " --data-dir " + dir_.string() +
                                       " --summary 2>&1");
  ASSERT_EQ(r.code, 0) << r.out;
  // The output mixes log lines with the summary, as both streams are merged, so parsing starts at
  // the last JSON line.
  size_t at = testing_support::LastJsonLineStart(r.out);
  ASSERT_NE(at, std::string::npos) << r.out;
  Json summary = Json::parse(r.out.substr(at));
  EXPECT_EQ(summary["gun"], "Revolver") << "the first unlocked gun is in hand";
  if (summary.contains("guns")) {
    std::string guns = summary["guns"].dump();
    EXPECT_NE(guns.find("SMG"), std::string::npos) << guns;
  }

  // Started again on the same store file: the run's player carries both.
  OpenStore();
  EXPECT_EQ(PlayerPrefs::GetInt("SMGIS_UNLOCKED"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SMGLEVEL"), 1);
  ASSERT_TRUE(engine.LoadScene("GamePlay"));
  Step(3);
  Player* player = scene().FindObjectOfType<Player>(true);
  ASSERT_NE(player, nullptr);
  std::vector<std::string> carried;
  for (Weapon* w : player->weapons) carried.push_back(w->WeaponID);
  EXPECT_EQ(carried, (std::vector<std::string>{"Revolver", "SMG"}));
  // The comparison above does not stop the test when it fails, so the size is checked before the
  // second gun is read.
  Weapon* smg = player->weapons.size() > 1 ? player->weapons[1] : nullptr;
  ASSERT_NE(smg, nullptr);
  // Run level 1 leaves the percentage unmultiplied, so it can be compared directly with the
  // catalogue's entry for level 1.
  smg->OnWeaponGet(1);
  float perLevel = j["Weapons"][1]["Upgrades"][1]["DamageUpPercent"].get<float>();
  EXPECT_FLOAT_EQ(smg->lvlDamagePercent, perLevel) << "the bonus of the bought level";
}

}  // namespace
}  // namespace rf::testing_menu
