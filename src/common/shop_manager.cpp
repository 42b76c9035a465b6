/*
 * Loads the gun and talent catalogue on first use, checks it as a whole, and answers questions
 * about it by pairing its entries with the flags and levels held in the preferences. Instance
 * reads both content files, joins the talent records to the shop and runs Validate before it keeps
 * the result. Unlocking and upgrading write only preferences and leave the catalogue as it is, so
 * queries read the stored state on each call. List order is buying order: the first locked entry
 * is the one on sale.
 */
#include "common/shop_manager.h"

#include <algorithm>
#include <memory>
#include <set>

#include "common/catalogue_texts.h"
#include "common/pref_keys.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace rf {
namespace {
// Holds null until a load has passed every check, which is how Instance knows whether it still has
// to load.
std::unique_ptr<ShopManager>& Loaded() {
  static std::unique_ptr<ShopManager> catalogue;
  return catalogue;
}
// Not owned here; while it is set, Instance returns it ahead of the loaded catalogue and reads no
// content.
const ShopManager* testing = nullptr;
std::string Key(std::string_view id, const char* suffix) { return std::string(id) + suffix; }
// The same key in a buffer kept by the thread, for the reads a running game
// makes (a gun holder asking which guns are unlocked): no allocation once
// the buffer has grown to the longest key.
const std::string& ReadKey(std::string_view id, const char* suffix) {
  // The next call on the same thread overwrites this buffer, so a returned key must be used before
  // another one is asked for.
  thread_local std::string key;
  key.assign(id);
  key += suffix;
  return key;
}
}  // namespace

void ShopManager::WeaponUpgrade::Tune(Tuner& t) {
  t("DamageUpPercent", DamageUpPercent, Range{-100, 1000})("Price", Price, Range{0, 1e6});
}

void ShopManager::WeaponProperties::Tune(Tuner& t) {
  t("ID", ID)("WeaponPrefab", WeaponPrefab);
  t("Price", Price, Range{0, 1e6})("isUnlocked", isUnlocked)("flowerWay", flowerWay)("Upgrades", Upgrades);
  // The text keys are built from ID, so ID has to be read first. An entry without one skips its
  // texts, and Validate reports the missing id.
  if (!ID.empty())
    texts::ReadInto(t, "ID", {{"gun." + ID + ".name", &PersianName}, {"gun." + ID + ".description", &Discription}});
}

void ShopManager::TalentOrder::Tune(Tuner& t) {
  t("Talent", Talent)("TalentLevel", TalentLevel, Range{1, 100})("Price", Price, Range{0, 1e6});
}

void ShopManager::Tune(Tuner& t) { t("Weapons", Weapons)("FlowerWeapons", FlowerWeapons)("Talents", Talents); }

void Talent::TalentLevel::Tune(Tuner& t) {
  t("TalentID", TalentID)("TalentIcon", TalentIcon);
  t("Unlocked", Unlocked)("Price", Price, Range{0, 1e6});
  if (!TalentID.empty())
    texts::ReadInto(
        t, "TalentID",
        {{"talent." + TalentID + ".name", &TalentName}, {"talent." + TalentID + ".description", &TalentDescription}});
}

void Talent::Tune(Tuner& t) { t("name", name)("TalentLevels", TalentLevels); }

void TalentRecords::Tune(Tuner& t) { t("Talents", Talents); }

namespace {
// The talent records: names and level ids present and unique. Fills `levelIds`.
void CheckTalentRecords(const std::vector<Talent>& records, const std::string& where, std::set<std::string>& levelIds,
                        std::string& problems) {
  std::set<std::string> names;
  for (size_t i = 0; i < records.size(); ++i) {
    std::string at = where + ": Talents[" + std::to_string(i) + "]";
    // The insert both tests and records the name, so the first use passes and each later one is
    // reported.
    if (records[i].name.empty())
      problems += at + ".name: a talent needs a name\n";
    else if (!names.insert(records[i].name).second)
      problems += at + ".name: \"" + records[i].name + "\" is used twice\n";
    if (records[i].TalentLevels.empty()) problems += at + ".TalentLevels: a talent needs at least one level\n";
    for (size_t l = 0; l < records[i].TalentLevels.size(); ++l) {
      // levelIds spans all the talents, so an id repeated under two different talents is caught
      // too. Validate then holds the gun ids against the same set.
      const std::string& id = records[i].TalentLevels[l].TalentID;
      std::string lat = at + ".TalentLevels[" + std::to_string(l) + "].TalentID";
      if (id.empty())
        problems += lat + ": a talent level needs an id\n";
      else if (!levelIds.insert(id).second)
        problems += lat + ": \"" + id + "\" is used twice\n";
    }
  }
}
}  // namespace

void ShopManager::Validate(const std::string& where, const std::string& talentsWhere) const {
  std::string problems;
  std::set<std::string> levelIds;
  CheckTalentRecords(TalentRecords, talentsWhere, levelIds, problems);
  // One set serves both gun lists, so a flower gun can't reuse a normal gun's id.
  std::set<std::string> ids;
  auto check = [&](const std::vector<WeaponProperties>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + ": " + name + "[" + std::to_string(i) + "]";
      // At most one id problem is reported per gun: missing, then repeated, then shared with a
      // talent level. The template check below is separate and runs in each case.
      if (list[i].ID.empty())
        problems += at + ".ID: a gun needs an id\n";
      else if (!ids.insert(list[i].ID).second)
        problems += at + ".ID: \"" + list[i].ID + "\" is used twice\n";
      else if (levelIds.count(list[i].ID))
        problems += at + ".ID: \"" + list[i].ID + "\" is also a talent level's id (both are saved under id + \"" +
                    prefs::kIsUnlocked + "\")\n";
      if (list[i].WeaponPrefab.empty()) problems += at + ".WeaponPrefab: a gun needs a template\n";
    }
  };
  check(Weapons, "Weapons");
  check(FlowerWeapons, "FlowerWeapons");
  for (size_t i = 0; i < Talents.size(); ++i) {
    std::string at = where + ": Talents[" + std::to_string(i) + "]";
    const TalentOrder& order = Talents[i];
    // FindTalent searches this object's own TalentRecords, so they must be filled in before
    // Validate runs.
    const Talent* talent = FindTalent(order.Talent);
    if (!talent)
      problems += at + ".Talent: no talent \"" + order.Talent + "\" in " + talentsWhere + "\n";
    else if (order.TalentLevel < 1 || order.TalentLevel > static_cast<int>(talent->TalentLevels.size()))
      problems += at + ".TalentLevel: " + std::to_string(order.TalentLevel) + ", but \"" + order.Talent + "\" has " +
                  std::to_string(talent->TalentLevels.size()) + " level(s)\n";
  }
  // Each problem ends in a newline; the last one is dropped so that the message doesn't end with
  // an empty line.
  if (!problems.empty()) {
    problems.pop_back();
    throw ContentError(problems);
  }
}

ShopManager& ShopManager::Instance() {
  if (testing) return const_cast<ShopManager&>(*testing);
  auto& c = Loaded();
  if (!c) {
    // Every problem of both files at once: a gun whose id was changed lacks
    // its texts and may clash with a talent level, and both are told.
    std::string problems;
    // Runs one step and keeps the text of a ContentError so that the following steps still run.
    // Other exceptions pass straight through.
    auto collect = [&problems](const auto& step) {
      try {
        step();
      } catch (const ContentError& e) {
        problems += (problems.empty() ? "" : "\n") + std::string(e.what());
      }
    };
    auto fresh = std::make_unique<ShopManager>();
    rf::TalentRecords talents;
    collect([&] { Content::LoadInto("Shop Manager", *fresh); });
    collect([&] { Content::LoadInto("Talents", talents); });
    // Must come before Validate, which looks up each talent order in these records.
    fresh->TalentRecords = std::move(talents.Talents);
    collect([&] { fresh->Validate(Content::PathOf("Shop Manager"), Content::PathOf("Talents")); });
    // Thrown before the catalogue is kept, so after a failure the next call to Instance loads
    // everything again.
    if (!problems.empty()) throw ContentError(problems);
    c = std::move(fresh);
  }
  return *c;
}

void ShopManager::SetInstanceForTesting(const ShopManager* catalogue) { testing = catalogue; }

void ShopManager::GunInitialize(bool onlyMissing) const {
  for (auto* list : {&Weapons, &FlowerWeapons})
    for (auto& w : *list) {
      // Guns that content doesn't mark as unlocked are passed over, not written as 0, so a bought
      // gun keeps its flag.
      if (!w.isUnlocked) continue;
      std::string key = Key(w.ID, prefs::kIsUnlocked);
      if (!onlyMissing || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
    }
}

void ShopManager::UnlockWeapon(std::string_view id) const { PlayerPrefs::SetInt(Key(id, prefs::kIsUnlocked), 1); }

void ShopManager::UnlockNextUpgrade(std::string_view id) const {
  // Adds one with no upper limit, so the stored level can run past the upgrade table;
  // GetClampedWeaponLevel brings it back into range when it is used.
  PlayerPrefs::SetInt(Key(id, prefs::kLevel), GetWeaponLevel(id) + 1);
}

int ShopManager::GetWeaponLevel(std::string_view id) const { return PlayerPrefs::GetInt(Key(id, prefs::kLevel)); }

int ShopManager::GetClampedWeaponLevel(const WeaponProperties& weapon) const {
  // With three upgrades last is 2, so a stored 5 gives 2 and a stored -1 gives 0. For an empty
  // table last is -1, and the max raises it to 0 because std::clamp needs its lower bound no
  // greater than its upper.
  int last = static_cast<int>(weapon.Upgrades.size()) - 1;
  return std::clamp(GetWeaponLevel(weapon.ID), 0, std::max(last, 0));
}

float ShopManager::GetCurrentUpgradedWeaponDamagePercent(const WeaponProperties& weapon) const {
  // Needed before the lookup: the clamped level of an empty table is 0, which would index past its
  // end.
  if (weapon.Upgrades.empty()) return 0;
  return weapon.Upgrades[static_cast<size_t>(GetClampedWeaponLevel(weapon))].DamageUpPercent;
}

bool ShopManager::WeaponIsUnlocked(std::string_view id) const {
  return PlayerPrefs::GetInt(ReadKey(id, prefs::kIsUnlocked)) == 1;
}

bool ShopManager::WeaponReadyToSale(std::string_view id) const {
  // The first locked gun settles the answer for every id. Flower guns take no part, and once all
  // normal guns are unlocked the result is false.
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

const ShopManager::WeaponProperties* ShopManager::FindWeapon(std::string_view id) const {
  if (const WeaponProperties* w = FindNormalWeapon(id)) return w;
  for (auto& w : FlowerWeapons)
    if (w.ID == id) return &w;
  return nullptr;
}

std::string ShopManager::GetPossibleRandomWeapon(bool onlyNewWeapon, std::string_view currentGunId) const {
  const WeaponProperties* w = PossibleRandomWeapon(onlyNewWeapon, currentGunId);
  return w ? w->WeaponPrefab : std::string();
}

// The unlocked guns in catalogue order (normal, then flower), without the one
// in hand when asked and more than one is unlocked; one drawn uniformly. Counted
// in place rather than listed, so a gun holder set up mid-stage allocates nothing.
const ShopManager::WeaponProperties* ShopManager::PossibleRandomWeapon(bool onlyNewWeapon,
                                                                       std::string_view currentGunId) const {
  // First pass: counts the candidates and notes whether the gun in hand is one of them. The second
  // pass must apply the same conditions, or the drawn number would not match the guns it walks
  // over.
  int unlocked = 0;
  bool holdsOne = false;
  for (auto* list : {&Weapons, &FlowerWeapons})
    for (auto& w : *list)
      if (WeaponIsUnlocked(w.ID)) {
        ++unlocked;
        holdsOne = holdsOne || w.ID == currentGunId;
      }
  // Without holdsOne, a current gun that is locked or unknown would still lower the count by one,
  // and the last unlocked gun could never be drawn.
  bool skipInHand = onlyNewWeapon && unlocked > 1 && holdsOne;
  int n = unlocked - (skipInHand ? 1 : 0);
  if (n <= 0) return nullptr;
  // With A, B and C unlocked and B in hand, n is 2. A draw of 0 returns A; a draw of 1 drops to 0
  // at A, skips B and returns C.
  int pick = Random::Range(0, n);
  for (auto* list : {&Weapons, &FlowerWeapons})
    for (auto& w : *list) {
      if (!WeaponIsUnlocked(w.ID) || (skipInHand && w.ID == currentGunId)) continue;
      if (pick-- == 0) return &w;
    }
  return nullptr;
}

// ---- Talents.

const Talent* ShopManager::FindTalent(std::string_view name) const {
  for (auto& t : TalentRecords)
    if (t.name == name) return &t;
  return nullptr;
}

const Talent::TalentLevel* ShopManager::LevelOf(const TalentOrder& order) const {
  const Talent* t = FindTalent(order.Talent);
  // Levels count from 1, so with three levels 1 to 3 map to indexes 0 to 2, while 0 and 4 give
  // null.
  if (!t || order.TalentLevel < 1 || order.TalentLevel > static_cast<int>(t->TalentLevels.size())) return nullptr;
  return &t->TalentLevels[static_cast<size_t>(order.TalentLevel - 1)];
}

bool ShopManager::IsTalentUnlocked(const Talent::TalentLevel& talentLevel) const {
  return PlayerPrefs::GetInt(Key(talentLevel.TalentID, prefs::kIsUnlocked)) == 1;
}

void ShopManager::UnlockTalent(const Talent::TalentLevel& talentLevel) const {
  PlayerPrefs::SetInt(Key(talentLevel.TalentID, prefs::kIsUnlocked), 1);
}

bool ShopManager::TalentReadyToSale(std::string_view id) const {
  // An order that names no existing level is stepped over, so it doesn't hold up the orders after
  // it. The first resolvable level not yet bought settles the answer.
  for (const TalentOrder& order : Talents)
    if (const Talent::TalentLevel* level = LevelOf(order); level && !IsTalentUnlocked(*level))
      return level->TalentID == id;
  return false;
}

}  // namespace rf
