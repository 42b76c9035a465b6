#pragma once
// The memoricall kinds in a real run: the real "GamePlay" scene of the
// loadout fixture with every gun of the catalogue carried, memoricalls of
// this test's own made by kind from content's kind names, and the player's,
// the level manager's and every gun's stats read out bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "common/memoricall.h"
#include "loadout_fixture.h"
#include "run/game_manager.h"
#include "weapons/weapon.h"

namespace rf::testing_loadout {

// Every gun of the catalogue.
inline const char* const kAllGuns[] = {"AssultRifle",  "CrystalLauncher", "DeathMachine", "ExplosiveShotgun",
                                       "FlameThrower", "FullAutoShotgun", "HandLuncher",  "HoleLuncher",
                                       "Katana",       "Kunay",           "PumpShotgun",  "Revolver",
                                       "SMG",          "Sniper"};

// One stat read out: its name and its bits.
struct StatBits {
  std::string name;
  uint32_t bits;
  bool operator==(const StatBits&) const = default;
};

// The names of the stats that differ between two read-outs of one run.
inline std::vector<std::string> Changed(const std::vector<StatBits>& before, const std::vector<StatBits>& after) {
  std::vector<std::string> names;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i] != after[i]) names.push_back(before[i].name);
  if (before.size() != after.size()) names.push_back("(the number of stats)");
  return names;
}

class KindTest : public LoadoutTest {
 protected:
  void SetUp() override {
    LoadoutTest::SetUp();
    for (const char* id : kAllGuns) PlayerPrefs::SetInt(std::string(id) + "IS_UNLOCKED", 1);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    prefix_ = std::string(info->test_suite_name()) + "-" + info->name() + "-";
    for (char& c : prefix_)
      if (c == '/') c = '-';
  }

  // A memoricall of this test's own made by `kind` (the name content gives).
  // Made before StartRun, the run finds it and starts it afresh like every other.
  Memoricall* Kind(const std::string& kind) {
    Memoricall* m = Memoricalls::Make(prefix_ + kind, kind);
    EXPECT_NE(m, nullptr) << "no kind " << kind;
    return m;
  }
  template <class K>
  K* Kind(const std::string& kind) {
    return dynamic_cast<K*>(Kind(kind));
  }
  // Activates `m` as the slot manager does, for the run being played.
  void Activate(Memoricall* m) {
    m->SetRunScene(&scene());
    m->OnMemoricallActivate();
  }

  GameManager& run() { return *scene().FindObjectOfType<GameManager>(true); }
  PlayerLevelManager& levels() { return *player().GetComponent<PlayerLevelManager>(); }
  std::vector<Weapon*> guns() { return player().GetAllWeapons(); }
  Weapon* Carried(const std::string& id) {
    for (Weapon* w : player().weapons)
      if (w->WeaponID == id) return w;
    return nullptr;
  }

  // Moves every stat off its round starting value, as upgrades in a run
  // would, so that a change and its undoing meet ragged floats.
  void RoughenStats() {
    Player& p = player();
    p.ChangeRunSpeed(7.3f);
    p.ChangeWalkSpeed(-3.7f);
    p.ChangeDashChargeSpeedMultyPlier(13.1f);
    p.ChangePlayerSizeScale(3.3f);
    p.ChangeItemDropMultyplier(11.7f);
    p.ChangeItemDurability(9.1f);
    levels().ChangeXpGetMultyplier(7.7f);
    for (Weapon* w : guns()) {
      w->ChangeDamage(11.3f);
      w->ChangeFireRate(-6.9f);
      w->ChangeNormalMissDegree(-3.1f);
      w->ChangeRecoil(17.9f);
      w->ChangeEffectiveRange(13.3f);
      w->ChangeProjectileSpeed(7.1f);
    }
  }

  // Every stat of the player, its level manager and each carried gun.
  std::vector<StatBits> Stats() {
    std::vector<StatBits> out;
    auto f = [&](std::string name, float v) { out.push_back({std::move(name), std::bit_cast<uint32_t>(v)}); };
    auto i = [&](std::string name, int v) { out.push_back({std::move(name), static_cast<uint32_t>(v)}); };
    Player& p = player();
    f("runSpeed", p.currentRunSpeed);
    f("walkSpeed", p.currentWalkSpeed);
    f("dashSpeed", p.currentDashSpeed);
    f("dashTime", p.currentDashTime);
    f("dashChargeDuration", p.currentDashChargeDuration);
    f("dashChargeSpeed", p.currentDashChargeSpeedMultyPlier);
    f("viewSize", p.currentViewSize);
    f("sizeScale", p.currentPlayerSizeScale);
    f("bodyScaleX", p.gameObject().localScale().x);
    f("bodyScaleY", p.gameObject().localScale().y);
    f("itemDrops", p.currentItemDropsMultyplier);
    f("crystalDrops", p.currentCrystalDropsRateMultyplier);
    i("extraCrystals", p.currentAditionalCrystalDrops);
    f("itemDurability", p.currentItemDurabilityMultyplier);
    f("maxHP", p.currentMaxHP);
    f("hp", p.hp);
    f("healing", p.currentHealingAmount);
    f("xpGet", levels().currentNumberOfXpGetMultyplier);
    f("xpRange", levels().currentGetXpRange);
    for (Weapon* w : guns()) {
      const std::string g = w->WeaponID + ".";
      f(g + "fireRate", w->currentFireRate);
      i(g + "bulletsPerShot", w->currentNumberOfBulletPerShot);
      f(g + "degreeBetweenShot", w->currentDegreeBetweenShot);
      f(g + "normalMiss", w->currentNormalMissDegree);
      f(g + "maxMiss", w->currentMaxMissDegree);
      i(g + "magazine", w->currentMagazineSize);
      f(g + "reloadTime", w->currentReloadTime);
      f(g + "projectileSpeed", w->currentProjectileSpeed);
      f(g + "range", w->currentEffectiveRange);
      f(g + "damage", w->currentDamage);
      i(g + "piercing", w->currentPiercing);
      f(g + "recoil", w->currentRecoil);
      f(g + "recoilNormalize", w->currentRecoilNormalizeSpeed);
      f(g + "knockback", w->currentKnockbackPower);
      f(g + "minOverLoad", w->currentMinOverLoadTime);
      f(g + "maxOverLoad", w->currentMaxOverLoadTime);
      f(g + "bulletSize", w->currentBulletSize);
      f(g + "overLoadTime", w->currentOverLoadTime);
      f(g + "doubleDamage", w->currentDubleDamageChance);
    }
    return out;
  }

 private:
  std::string prefix_;
};

}  // namespace rf::testing_loadout
