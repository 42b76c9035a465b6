// The gun core: fan and spread, double damage, fire-rate delay, magazine and
// reload with its active-reload window, the change operations, the level
// bonus, and what happens when a gun is put away and taken out again.
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"
#include "common/shop_manager.h"
#include "ui/presentor.h"
#include "weapons/barrel_fire.h"
#include "weapons/projectile.h"

namespace rf::testing {
namespace {

// Checks the gun core by building guns, changing their init values and calling their methods
// directly, then reading the current values that the gun derives from them. Fire is called without
// waiting for readyToFire, so a test can spend a whole magazine without advancing a frame.
// Simulated time moves only through Frames or engine.Frame, which makes delays, reloads and
// overloads exact frame counts.
class WeaponTest : public CombatWorld {};

TEST_F(WeaponTest, FanSpreadsEvenlyAroundTheCommonOffset) {
  struct Case {
    int n;
    float between;
    std::vector<float> angles;
  };
  // Shot i of n turns by (i - (n - 1) / 2) times the step: for n = 2 and step 20 that is -10 and
  // 10, so an even fan has no shot on the centre line.
  const Case cases[] = {{3, 20, {-20, 0, 20}}, {2, 20, {-10, 10}}, {1, 20, {0}}, {5, 9, {-18, -9, 0, 9, 18}}};
  for (const Case& c : cases) {
    Weapon* gun = MakeGun([&](Weapon& w) {
      w.initNumberOfBulletPerShot = c.n;
      w.initDegreeBetweenShot = c.between;
      // With both miss limits at zero the random offset shared by the whole fan is 0, which leaves
      // only the even spacing to compare.
      w.initNormalMissDegree = 0;
      w.initMaxMissDegree = 0;
    });
    // A rotated gun shows that the fan angles are added to the gun's own direction: the outer
    // shots of the first case fly at 10 and 50 degrees.
    gun->gameObject().SetRotation(30);
    gun->Fire();
    ASSERT_EQ(gun->currentOneFireProjectiles.size(), c.angles.size());
    for (size_t i = 0; i < c.angles.size(); ++i)
      EXPECT_NEAR(gun->currentOneFireProjectiles[i]->gameObject().rotation(), 30 + c.angles[i], 1e-3)
          << c.n << " shots, projectile " << i;
  }
}

TEST_F(WeaponTest, DoubleDamageWhenTheChanceBeatsTheRoll) {
  // The roll r is 0..99 and the shot doubles when chance > r: 12.5 doubles
  // r = 0..12, 13 of 100 rolls. The test replays the gun's own draws.
  for (float chance : {0.0f, 12.5f, 100.0f}) {
    Weapon* gun = MakeGun([&](Weapon& w) {
      w.initDubleDamageChance = chance;
      w.initDamage = 3;
      // Large enough that 300 shots never empty the magazine and start a reload halfway through
      // the count.
      w.initMagazineSize = 1000;
    });
    int doubled = 0;
    for (int shot = 0; shot < 300; ++shot) {
      // The copy has to be taken before Fire and anew for each shot. Drawing from it leaves the
      // engine's own generator untouched, so Fire then gets the same numbers.
      Rng copy = engine.rng();
      // The spread draw comes first in Fire and its result is not needed here, but skipping it
      // would shift the roll that follows. A change to the order or number of draws in Fire must
      // be mirrored here.
      copy.Range(-gun->currentMisDegree, gun->currentMisDegree);
      int r = copy.Range(0, 100);
      gun->Fire();
      float dealt = gun->currentOneFireProjectiles.at(0)->damageAmount;
      // Strictly greater: chance 0 does not double even on roll 0, and chance 100 beats the
      // highest roll, 99.
      bool expectDouble = chance > static_cast<float>(r);
      EXPECT_FLOAT_EQ(dealt, expectDouble ? 6.0f : 3.0f) << "chance " << chance << " roll " << r;
      doubled += dealt > 3;
    }
    if (chance == 0) {
      EXPECT_EQ(doubled, 0);
    }
    if (chance == 100) {
      EXPECT_EQ(doubled, 300);
    }
  }
}

TEST_F(WeaponTest, ReadyAgainSixtyOverFireRateSecondsLater) {
  for (float rate : {300.0f, 450.0f}) {
    Weapon* gun = MakeGun([&](Weapon& w) { w.initFireRate = rate; });
    gun->Fire();
    EXPECT_FALSE(gun->readyToFire);
    double delay = 60.0 / rate;  // 0.2 s and 0.1333 s
    double start = engine.clock().time;
    // The check stops 10 ms short of the delay and the next loop ends 10 ms past it, so a frame of
    // 1/600 s may fall on either side of the exact moment.
    while (engine.clock().time - start < delay - 0.01) {
      EXPECT_FALSE(gun->readyToFire) << rate << " at " << engine.clock().time - start;
      engine.Frame(1.0 / 600.0);
    }
    while (engine.clock().time - start < delay + 0.01) engine.Frame(1.0 / 600.0);
    EXPECT_TRUE(gun->readyToFire) << rate;
  }
}

TEST_F(WeaponTest, SpreadGrowsToItsCapAndRecoversAtItsSpeed) {
  Weapon* gun = MakeGun([](Weapon& w) { w.initMagazineSize = 1000; });
  int shots = 0;
  // The small tolerance absorbs float error from adding up the steps, and the limit of 200 shots
  // keeps a spread that stops growing from hanging the test.
  while (gun->currentMisDegree < 20 - 1e-4f && shots < 200) {
    gun->Fire();
    ++shots;
  }
  // The spread climbs from 4 to 20 degrees, so 80 shots means 0.2 degrees a shot.
  EXPECT_EQ(shots, 80);
  // Shots past the cap must leave the spread at exactly 20.
  for (int i = 0; i < 10; ++i) gun->Fire();
  EXPECT_FLOAT_EQ(gun->currentMisDegree, 20);
  // Resting (ready, not firing): 16 degrees at 5 per second is 3.2 s.
  gun->readyToFire = true;
  // Drops the delayed calls still pending from the shots, so that none of them fires during the
  // measured rest.
  gun->CancelInvoke();
  int frames = 0;
  while (gun->currentMisDegree > 4 && frames < 1000) {
    Frames(1, 0.01);
    ++frames;
  }
  // The tolerance is just over one 0.01 s frame, since the loop can only stop on a whole frame.
  EXPECT_NEAR(frames * 0.01, 3.2, 0.011);
  EXPECT_FLOAT_EQ(gun->currentMisDegree, 4);
}

TEST_F(WeaponTest, MagazineChangesRoundUpAndRefill) {
  struct Case {
    int init;
    float p;
    int size;
  };
  // The result is rounded up for cuts too: 6 less 10 % is 5.4, which gives 6 again, while 5 plus
  // 50 % is 7.5 and gives 8.
  const Case cases[] = {{6, 50, 9}, {5, 50, 8}, {6, -10, 6}, {5, 20, 6}, {6, -50, 3}, {4, 10, 5}};
  for (const Case& c : cases) {
    Weapon* gun = MakeGun([&](Weapon& w) { w.initMagazineSize = c.init; });
    // One bullet is spent first, so that a full magazine afterwards proves the refill.
    gun->Fire();
    gun->ChangeMagazineSize(c.p);
    EXPECT_EQ(gun->currentMagazineSize, c.size) << c.init << " by " << c.p << " %";
    EXPECT_EQ(gun->currentBulletNumber, c.size) << "refilled";
  }
}

TEST_F(WeaponTest, DamageAndFireRateChangesRoundHalfToEven) {
  Weapon* gun = MakeGun([](Weapon& w) {
    w.initDamage = 3;
    w.initFireRate = 300;
  });
  gun->ChangeDamage(10);
  EXPECT_FLOAT_EQ(gun->currentDamage, 3.3f);
  gun->ChangeDamage(-10);
  // The percentages add up against the initial damage: +10 and -10 cancel to 3.0, where
  // compounding would give 3.3 * 0.9 = 2.97.
  EXPECT_FLOAT_EQ(gun->currentDamage, 3.0f);
  // 1.0625 is exact in binary, so rounding to three decimals meets a true tie; rounding half up
  // would give 1.063.
  Weapon* odd = MakeGun([](Weapon& w) { w.initDamage = 1.0625f * 4; });
  odd->ChangeDamage(-75);  // 4.25 - 3.1875 = 1.0625 -> 1.062
  EXPECT_FLOAT_EQ(odd->currentDamage, 1.062f);
}

TEST_F(WeaponTest, OverloadAreaWidensByHalfAtEachEnd) {
  Weapon* gun = MakeGun();
  // Each bound moves by half the percentage of its own value: 0.5 less 10 % is 0.45, and 1.0 plus
  // 10 % is 1.1.
  gun->ChangeOverLoadArea(20);
  EXPECT_FLOAT_EQ(gun->currentMinOverLoadTime, 0.45f);
  EXPECT_FLOAT_EQ(gun->currentMaxOverLoadTime, 1.1f);
}

TEST_F(WeaponTest, ActiveReloadWindowIncludesBothBounds) {
  Weapon* gun = MakeGun();
  struct Case {
    float t;
    bool in;
  };
  for (Case c : {Case{0.49f, false}, Case{0.5f, true}, Case{0.7f, true}, Case{1.0f, true}, Case{1.01f, false}}) {
    // Despite its name this field counts the seconds already spent reloading, so it can be set
    // directly to place the press.
    gun->leftReloadTime = c.t;
    EXPECT_EQ(gun->InOverLoadArea(), c.in) << c.t;
  }
}

// Advances the reload until `t` seconds have been counted.
void ReloadUntil(CombatWorld* w, Weapon* gun, float t, const std::function<void(int)>& frames) {
  (void)w;
  while (gun->leftReloadTime < t) frames(1);
}

TEST_F(WeaponTest, PressInTheWindowEndsTheReloadAndOverloads) {
  Weapon* gun = MakeGun();
  gun->ReloadActivator();
  ASSERT_TRUE(gun->reloading);
  ReloadUntil(this, gun, 0.7f, [&](int n) { Frames(n, 0.02); });
  // Taken before the press, because the overload multiplies the current values and they are
  // compared again once it ends.
  float rate = gun->currentFireRate, damage = gun->currentDamage, size = gun->currentBulletSize;
  gun->OnClickReloadButton();
  EXPECT_TRUE(gun->overLoaded);
  EXPECT_FLOAT_EQ(gun->currentFireRate, rate * 1.5f);
  EXPECT_FLOAT_EQ(gun->currentDamage, damage * 1.25f);
  EXPECT_FLOAT_EQ(gun->currentBulletSize, size * 1.25f);
  // The press only ends the wait; the refill itself happens when the reload next advances.
  Frames(1, 0.02);
  EXPECT_EQ(gun->currentBulletNumber, gun->currentMagazineSize) << "refilled on the next step";
  Frames(10, 0.02);
  EXPECT_FALSE(gun->reloading);
  // The bonus goes after 2 s, exactly as it came.
  Frames(100, 0.02);
  // 111 frames of 0.02 s, or 2.22 s, have passed since the press.
  EXPECT_FALSE(gun->overLoaded);
  EXPECT_FLOAT_EQ(gun->currentFireRate, rate);
  EXPECT_FLOAT_EQ(gun->currentDamage, damage);
}

TEST_F(WeaponTest, EarlyPressFailsAndLaterPressesDoNothing) {
  Weapon* gun = MakeGun();
  int failed = 0;
  gun->OnReloadFailed.Add([&] { ++failed; });
  gun->ReloadActivator();
  ReloadUntil(this, gun, 0.3f, [&](int n) { Frames(n, 0.02); });
  gun->OnClickReloadButton();
  EXPECT_TRUE(gun->overLoadFailed);
  // 0.7 s lies inside the window, so this press would have succeeded had the early one not spent
  // the attempt.
  ReloadUntil(this, gun, 0.7f, [&](int n) { Frames(n, 0.02); });
  gun->OnClickReloadButton();
  EXPECT_FALSE(gun->overLoaded);
  EXPECT_EQ(failed, 1);
  // A failed press does not shorten the reload, which runs on to its full time.
  EXPECT_TRUE(gun->reloading);
}

TEST_F(WeaponTest, ManualReloadEmptiesTheMagazineUntilItEnds) {
  Weapon* gun = MakeGun();
  ASSERT_EQ(gun->currentBulletNumber, 6);
  gun->OnClickReloadButton();
  EXPECT_EQ(gun->currentBulletNumber, 0);
  // After 50 frames, 1 s of the 2 s reload, the magazine is still empty; the next 55 bring it to
  // 2.1 s and the refill.
  Frames(50, 0.02);
  EXPECT_EQ(gun->currentBulletNumber, 0);
  Frames(55, 0.02);
  EXPECT_EQ(gun->currentBulletNumber, 6);
}

TEST_F(WeaponTest, ReloadTimeChangeFinishesTheRunningReload) {
  Weapon* gun = MakeGun();
  gun->ReloadActivator();
  Frames(5, 0.02);
  // Only 0.1 s has been counted and the new time is 3 s, yet the refill must come one frame later.
  gun->ChangeReloadTime(50);
  EXPECT_FLOAT_EQ(gun->currentReloadTime, 3);
  Frames(1, 0.02);
  EXPECT_EQ(gun->currentBulletNumber, gun->currentMagazineSize);
}

TEST_F(WeaponTest, TheShotThatEmptiesTheMagazineStartsTheReload) {
  Weapon* gun = MakeGun([](Weapon& w) { w.initMagazineSize = 2; });
  gun->Fire();
  EXPECT_FALSE(gun->reloading);
  gun->Fire();
  EXPECT_TRUE(gun->reloading);
}

// Fault: a reload cut off by putting the gun away left `reloading` set for good.
TEST_F(WeaponTest, TakingAGunOutAgainClearsAReloadCutOffWhenItWasPutAway) {
  Weapon* gun = MakeGun([](Weapon& w) {
    w.initMagazineSize = 1;
    // Far longer than the 4 s the gun spends put away, so the overload cannot simply run out and
    // must be cleared by taking the gun out.
    w.initOverLoadTime = 100;
  });
  gun->gameObject().Find("Sprite")->SetLocalPosition({0.3f, 0});
  gun->initSpritePos = {0.3f, 0};
  gun->Fire();  // empties it: reload starts
  Frames(3, 0.02);
  gun->ActivateOverLoad();
  // The initial rate is the reference, since the overload has already raised the current one.
  float rate = gun->initFireRate;
  ASSERT_TRUE(gun->reloading);
  gun->gameObject().SetActive(false);
  Frames(200, 0.02);
  gun->gameObject().SetActive(true);
  EXPECT_FALSE(gun->reloading);
  EXPECT_FALSE(gun->reloadingAnime);
  EXPECT_FALSE(gun->overLoaded);
  EXPECT_FLOAT_EQ(gun->currentFireRate, rate);
  EXPECT_FLOAT_EQ(gun->gameObject().Find("Sprite")->localRotation(), gun->initSpriteAngles);
  // The cut-off reload still leaves the gun loaded; an empty gun with no reload running would be
  // stuck.
  EXPECT_EQ(gun->currentBulletNumber, 1);
  Frames(20, 0.02);
  gun->Fire();
  EXPECT_TRUE(gun->reloading) << "it fires, empties and reloads again";
}

// Fault: taking a gun out again stripped a leftover overload without telling
// its listeners that the overload had ended.
TEST_F(WeaponTest, EveryOverloadEndRaisesOnOverLoadEndOnce) {
  // ends is the number of times the listener must have been called by the finish of the case.
  struct Case {
    const char* name;
    bool overload;
    bool putAway;
    int ends;
  };
  const Case cases[] = {
      {"overload runs out", true, false, 1},
      {"put away and taken out during an overload", true, true, 1},
      {"put away and taken out with no overload", false, true, 0},
  };
  for (const Case& c : cases) {
    Weapon* gun = MakeGun([](Weapon& w) { w.initOverLoadTime = 1; });
    int ends = 0;
    gun->OnOverLoadEnd.Add([&] { ++ends; });
    if (c.overload) gun->ActivateOverLoad();
    Frames(2, 0.02);
    if (c.putAway) {
      gun->gameObject().SetActive(false);
      Frames(100, 0.02);
      gun->gameObject().SetActive(true);
      // Checked before any further frame, so the event must come from the activation itself; the
      // 100 frames below would expose a second one.
      EXPECT_EQ(ends, c.ends) << c.name << ": raised when taken out";
    }
    Frames(100, 0.02);
    EXPECT_EQ(ends, c.ends) << c.name;
    EXPECT_FALSE(gun->overLoaded) << c.name;
  }
}

// Fault: a stored gun level past the gun's upgrade table indexed out of range.
TEST_F(WeaponTest, LevelBonusUsesTheStoredLevelClampedToTheTable) {
  ShopManager shop;
  ShopManager::WeaponProperties entry;
  entry.ID = "TestGun";
  entry.WeaponPrefab = "Revolver";
  // The first number of an entry is the damage bonus in percent per gun level, and the stored
  // level is the index: 7 clamps to entry 1, -3 to entry 0.
  entry.Upgrades = {{5, 0}, {10, 100}};
  shop.Weapons = {entry};
  ShopManager::WeaponProperties empty = entry;
  empty.ID = "EmptyTable";
  empty.Upgrades.clear();
  shop.Weapons.push_back(empty);
  ShopManager::SetInstanceForTesting(&shop);
  struct Case {
    const char* id;
    int stored;
    float bonusPerLevel;
  };
  for (Case c : {Case{"TestGun", 0, 5}, Case{"TestGun", 1, 10}, Case{"TestGun", 7, 10}, Case{"TestGun", -3, 5},
                 Case{"EmptyTable", 2, 0}, Case{"NotInCatalogue", 0, 0}}) {
    PlayerPrefs::SetInt(std::string(c.id) + "LEVEL", c.stored);
    Weapon* gun = MakeGun([&](Weapon& w) {
      w.WeaponID = c.id;
      w.initDamage = 10;
    });
    // For TestGun stored at 1, gun level 2 gives 2 * 10 = 20 %, so damage 10 becomes 12; level 1
    // afterwards gives 11.
    gun->OnWeaponGet(2);
    EXPECT_FLOAT_EQ(gun->lvlDamagePercent, c.bonusPerLevel * 2) << c.id << " stored " << c.stored;
    EXPECT_FLOAT_EQ(gun->currentDamage, 10 * (1 + c.bonusPerLevel * 2 / 100)) << c.id;
    gun->OnWeaponGet(1);  // replaces, does not stack
    EXPECT_FLOAT_EQ(gun->currentDamage, 10 * (1 + c.bonusPerLevel / 100)) << c.id;
  }
  // The shop is a local object, so the pointer to it must be withdrawn before the test returns.
  ShopManager::SetInstanceForTesting(nullptr);
}

// Fault: guns that were not in the hand overwrote the HUD when every carried gun changed.
TEST_F(WeaponTest, OnlyTheGunInTheHandWritesToTheHud) {
  auto* hud = scene().CreateObject("HUD")->AddComponent<Presentor>();
  Player* player = MakePlayer();
  Frames(1);
  ASSERT_GE(player->weapons.size(), 2u);
  Weapon* inHand = player->weapon;
  for (Weapon* w : player->weapons) w->ChangeMagazineSize(100);
  EXPECT_EQ(hud->magazineSizeText(), std::to_string(inHand->currentMagazineSize));
  EXPECT_FLOAT_EQ(hud->magazineSlider().value, static_cast<float>(inHand->currentMagazineSize));
  // A change of 0 % leaves the time as it is but makes the gun in the hand write it to the slider,
  // giving a known value for the other gun to disturb.
  inHand->ChangeReloadTime(0);
  Weapon* other = player->weapons[1];
  other->ChangeReloadTime(100);
  other->ChangeOverLoadArea(50);
  EXPECT_FLOAT_EQ(hud->reloadSlider().max, inHand->currentReloadTime);
}

// Fault: shots and muzzle flashes still out when their gun went (the player
// destroyed mid-fight) handed themselves back to the gone gun's pools.
TEST_F(WeaponTest, ShotsStillFlyingWhenTheGunGoesEndOnTheirOwn) {
  Weapon* gun = MakeGun([](Weapon& w) { w.initEffectiveRange = 3; });
  gun->Fire();
  gun->Fire();
  size_t flying = scene().FindObjectsOfType<Projectile>().size();
  // Without shots in the air the empty lists at the end would prove nothing.
  ASSERT_GT(flying, 0u) << "the shots are out";
  Destroy(&gun->gameObject());
  Frames(240);  // they reach their range and fade
  EXPECT_TRUE(scene().FindObjectsOfType<Projectile>(true).empty()) << "each shot destroyed itself";
  EXPECT_TRUE(scene().FindObjectsOfType<BarrelFire>(true).empty()) << "and each flash";
}

}  // namespace
}  // namespace rf::testing
