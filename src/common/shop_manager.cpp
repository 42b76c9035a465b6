#include "common/shop_manager.h"

#include <memory>
#include <set>

#include "common/pref_keys.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace rf {
namespace {
std::unique_ptr<ShopManager>& Loaded() {
  static std::unique_ptr<ShopManager> catalogue;
  return catalogue;
}
const ShopManager* testing = nullptr;
std::string Key(std::string_view id, const char* suffix) { return std::string(id) + suffix; }
}  // namespace

void ShopManager::WeaponUpgrade::Tune(Tuner& t) {
  t("DamageUpPercent", DamageUpPercent, Range{-100, 1000})("Price", Price, Range{0, 1e6});
}

void ShopManager::WeaponProperties::Tune(Tuner& t) {
  t("ID", ID)("PersianName", PersianName)("Discription", Discription)("WeaponPrefab", WeaponPrefab);
  t("Price", Price, Range{0, 1e6})("isUnlocked", isUnlocked)("flowerWay", flowerWay)("Upgrades", Upgrades);
}

void ShopManager::Tune(Tuner& t) { t("Weapons", Weapons)("FlowerWeapons", FlowerWeapons); }

void ShopManager::Validate(const std::string& where) const {
  std::string problems;
  std::set<std::string> ids;
  auto check = [&](const std::vector<WeaponProperties>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + ": " + name + "[" + std::to_string(i) + "]";
      if (list[i].ID.empty())
        problems += at + ".ID: a gun needs an id\n";
      else if (!ids.insert(list[i].ID).second)
        problems += at + ".ID: \"" + list[i].ID + "\" is used twice\n";
      if (list[i].WeaponPrefab.empty()) problems += at + ".WeaponPrefab: a gun needs a template\n";
    }
  };
  check(Weapons, "Weapons");
  check(FlowerWeapons, "FlowerWeapons");
  if (!problems.empty()) {
    problems.pop_back();
    throw ContentError(problems);
  }
}

ShopManager& ShopManager::Instance() {
  if (testing) return const_cast<ShopManager&>(*testing);
  auto& c = Loaded();
  if (!c) {
    auto fresh = std::make_unique<ShopManager>();
    Content::LoadInto("Shop Manager", *fresh);
    fresh->Validate(Content::PathOf("Shop Manager"));
    c = std::move(fresh);
  }
  return *c;
}

void ShopManager::SetInstanceForTesting(const ShopManager* catalogue) { testing = catalogue; }

void ShopManager::GunInitialize(bool onlyMissing) const {
  for (auto* list : {&Weapons, &FlowerWeapons})
    for (auto& w : *list) {
      if (!w.isUnlocked) continue;
      std::string key = Key(w.ID, prefs::kIsUnlocked);
      if (!onlyMissing || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
    }
}

void ShopManager::UnlockWeapon(std::string_view id) const { PlayerPrefs::SetInt(Key(id, prefs::kIsUnlocked), 1); }

void ShopManager::UnlockNextUpgrade(std::string_view id) const {
  PlayerPrefs::SetInt(Key(id, prefs::kLevel), GetWeaponLevel(id) + 1);
}

int ShopManager::GetWeaponLevel(std::string_view id) const { return PlayerPrefs::GetInt(Key(id, prefs::kLevel)); }

float ShopManager::GetCurrentUpgradedWeaponDamagePercent(const WeaponProperties& weapon) const {
  if (weapon.Upgrades.empty()) return 0;
  int level = GetWeaponLevel(weapon.ID);
  int last = static_cast<int>(weapon.Upgrades.size()) - 1;
  if (level < 0) level = 0;
  if (level > last) level = last;
  return weapon.Upgrades[static_cast<size_t>(level)].DamageUpPercent;
}

bool ShopManager::WeaponIsUnlocked(std::string_view id) const {
  return PlayerPrefs::GetInt(Key(id, prefs::kIsUnlocked)) == 1;
}

bool ShopManager::WeaponReadyToSale(std::string_view id) const {
  for (auto& w : Weapons)
    if (!WeaponIsUnlocked(w.ID)) return w.ID == id;
  return false;
}

std::vector<ShopManager::WeaponProperties> ShopManager::GetAllUnlockedWeaponProperties() const {
  std::vector<WeaponProperties> out;
  for (auto* list : {&Weapons, &FlowerWeapons})
    for (auto& w : *list)
      if (WeaponIsUnlocked(w.ID)) out.push_back(w);
  return out;
}

const ShopManager::WeaponProperties* ShopManager::FindNormalWeapon(std::string_view id) const {
  for (auto& w : Weapons)
    if (w.ID == id) return &w;
  return nullptr;
}

std::string ShopManager::GetPossibleRandomWeapon(bool onlyNewWeapon, std::string_view currentGunId) const {
  auto list = GetAllUnlockedWeaponProperties();
  if (onlyNewWeapon && list.size() > 1)
    std::erase_if(list, [&](const WeaponProperties& w) { return w.ID == currentGunId; });
  if (list.empty()) return "";
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))].WeaponPrefab;
}

}  // namespace rf
