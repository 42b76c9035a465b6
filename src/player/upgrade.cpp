/*
 * Turns a chosen card into changes on the running scene. Construction gives an upgrade a table of
 * level changes, Tune fills its content, texts and amounts, and InIt then resets the run state and
 * finds the targets. Each choice goes through OnLevelUpgrade, which reads the stored level count,
 * runs the matching UpgradeLevel_n and stores the new count. That stored count is both the number
 * of levels taken and the index of the next one, so the card display and the next choice agree.
 */
#include "player/upgrade.h"

#include <map>

#include "common/catalogue_texts.h"
#include "common/pref_keys.h"
#include "platform/engine.h"
#include "platform/factory_table.h"
#include "platform/prefs.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/upgrade_context.h"
#include "weapons/weapon.h"

namespace rf {

void EffectsDescription::Tune(Tuner& t) { t("BadEffect", BadEffect)("BigText", BigText); }

void UpgradeIcon::Tune(Tuner& t) { t("shape", shape)("color", color)("back", back)("points", points, Range{0, 64}); }

void UpgradeLevel::Tune(Tuner& t) { t("EffectsDescriptions", EffectsDescriptions)("Icon", Icon); }

// Each level's card texts, from the language in use: "upgrade.<UpgradeID>.<level>.name",
// ".description" and one ".effect.<line>" per effect line (levels and lines from 1).
// Only for levels the content lists: a reading of tuning values alone keeps the texts it has.
void Upgrade::ReadLevelTexts(Tuner& t) {
  // The texts are keyed by UpgradeID, so without an id there is nothing to look up.
  if (!t.reading() || UpgradeID.empty() || !t.Has("upgradeLevels")) return;
  // The list holds addresses inside upgradeLevels, so that vector must not grow or shrink before
  // ReadInto has filled the strings.
  std::vector<texts::TextOf> wanted;
  for (size_t i = 0; i < upgradeLevels.size(); ++i) {
    UpgradeLevel& level = upgradeLevels[i];
    const std::string prefix = "upgrade." + UpgradeID + "." + std::to_string(i + 1);
    wanted.push_back({prefix + ".name", &level.name});
    wanted.push_back({prefix + ".description", &level.Description});
    std::vector<std::string> lines = texts::NumberedKeys(prefix + ".effect", level.EffectsDescriptions.size());
    for (size_t k = 0; k < lines.size(); ++k) wanted.push_back({lines[k], &level.EffectsDescriptions[k].Effect});
  }
  texts::ReadInto(t, "UpgradeID", wanted);
}

// The span does not own the table, so the table must outlive the upgrade. Amounts are copied out
// of it because tuning changes them per upgrade while the table stays constant.
Upgrade::Upgrade(std::span<const LevelChange> changes) : changes_(changes) {
  amounts_.reserve(changes.size());
  for (const LevelChange& c : changes) amounts_.push_back(Amount{c.amount, c.wholeAmount});
}

void Upgrade::Tune(Tuner& t) {
  t("UpgradeID", UpgradeID)("IsPublicUpgrade", IsPublicUpgrade)("upgradeLevels", upgradeLevels);
  // Must follow the content fields: it needs the id and the final number of levels and effect
  // lines.
  ReadLevelTexts(t);
  for (size_t i = 0; i < changes_.size(); ++i) {
    // A level changes a count by a few (bullets, magazine), anything else by
    // an amount or a percent.
    if (changes_[i].whole)
      t(changes_[i].key, amounts_[i].whole, Range{-100, 100});
    else
      t(changes_[i].key, amounts_[i].value, Range{-10000, 10000});
  }
}

void Upgrade::UpgradeLevel_1(bool activate) { ApplyChanges(1, activate); }
void Upgrade::UpgradeLevel_2(bool activate) { ApplyChanges(2, activate); }
void Upgrade::UpgradeLevel_3(bool activate) { ApplyChanges(3, activate); }
void Upgrade::UpgradeLevel_4(bool activate) { ApplyChanges(4, activate); }
void Upgrade::UpgradeLevel_5(bool activate) { ApplyChanges(5, activate); }

// Gun, player and level manager operations get the amount as a float, gun counts as an int. A
// tuned 30 is passed as 30 when activating and as -30 when taking back.
void Upgrade::ApplyChanges(int level, bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  for (size_t i = 0; i < changes_.size(); ++i) {
    const LevelChange& c = changes_[i];
    if (c.level != level) continue;
    const Amount& a = amounts_[i];
    const float amount = c.whole ? s * static_cast<float>(a.whole) : s * a.value;
    if (c.gun) {
      for (auto& w : weapons)
        if (Weapon* gun = w.get()) (gun->*c.gun)(amount);
    } else if (c.gunCount) {
      // The sign is converted to an int so that a count stays in whole numbers throughout.
      for (auto& w : weapons)
        if (Weapon* gun = w.get()) (gun->*c.gunCount)(static_cast<int>(s) * a.whole);
    } else if (c.player) {
      if (Player* p = player.get()) (p->*c.player)(amount);
    } else if (c.levels) {
      if (PlayerLevelManager* lm = levelManager.get()) (lm->*c.levels)(amount);
    }
  }
}

// Needs UpgradeID, so Tune must have run. Only the run's level count is reset; the collection
// records have keys of their own and survive into later runs.
void Upgrade::InIt() {
  UPGRADE_LEVEL = UpgradeID + prefs::kLevel;
  PlayerPrefs::SetInt(UPGRADE_LEVEL, 0);
  UpgradeMax = false;
  for (auto& level : upgradeLevels) level.Aquierd = false;
  FindRunTargets(player, levelManager, weapons);
}

void Upgrade::OnLevelUpgrade() {
  if (upgradeLevels.empty()) return;
  // A public upgrade stores 1 rather than counting up and never becomes maximal, so each further
  // choice applies level 1 again.
  if (IsPublicUpgrade) {
    UpgradeLevel_1(true);
    upgradeLevels[0].Aquierd = true;
    PlayerPrefs::SetInt(UPGRADE_LEVEL, 1);
    return;
  }
  int count = static_cast<int>(upgradeLevels.size());
  int n = PlayerPrefs::GetInt(UPGRADE_LEVEL);
  // A choice past the last level (a card dealt before the upgrade was
  // maximal, or a damaged stored level) applies nothing.
  if (n < 0 || n >= count) return;
  // The flag keeps a level from being applied twice in one run if the stored count falls behind;
  // the count still advances.
  if (!upgradeLevels[n].Aquierd) {
    UpgradeActivator(n);
    upgradeLevels[n].Aquierd = true;
  }
  // With three levels and a stored 2, level 3 is applied, the upgrade becomes maximal and 3 is
  // stored, which the range check above then rejects.
  if (n + 1 == count) UpgradeMax = true;
  PlayerPrefs::SetInt(UPGRADE_LEVEL, n + 1);
  // Uses the index from before the increment, so the first level is recorded under 0.
  std::string key = AquiredKey(n);
  if (PlayerPrefs::GetInt(key) == 0) PlayerPrefs::SetInt(key, 1);
}

const UpgradeLevel* Upgrade::GetCurrentUpgradeLevel() const {
  if (upgradeLevels.empty()) return nullptr;
  if (IsPublicUpgrade) return &upgradeLevels[0];
  // The member key is empty until InIt has run, so the same key is built here for callers that
  // come earlier.
  int n = PlayerPrefs::GetInt(UPGRADE_LEVEL.empty() ? UpgradeID + prefs::kLevel : UPGRADE_LEVEL);
  // Once all levels are taken the count equals the size, and there is no next level to show.
  if (n < 0 || n >= static_cast<int>(upgradeLevels.size())) return nullptr;
  return &upgradeLevels[n];
}

int Upgrade::GetCurrentUpgradeLevelNumber() const {
  return PlayerPrefs::GetInt(UPGRADE_LEVEL.empty() ? UpgradeID + prefs::kLevel : UPGRADE_LEVEL);
}

std::string Upgrade::AquiredKey(int index) const {
  return UpgradeID + prefs::kLevel + std::to_string(index) + prefs::kAquired;
}

bool Upgrade::UpgradeLevelCollected(int index) const { return PlayerPrefs::GetInt(AquiredKey(index)) == 1; }

void Upgrade::UpgradeActivator(int currentLvl) {
  switch (currentLvl) {
    case 0:
      UpgradeLevel_1(true);
      break;
    case 1:
      UpgradeLevel_2(true);
      break;
    case 2:
      UpgradeLevel_3(true);
      break;
    case 3:
      UpgradeLevel_4(true);
      break;
    case 4:
      UpgradeLevel_5(true);
      break;
    default:
      break;
  }
}

void Upgrade::ForEachWeapon(const std::function<void(Weapon&)>& fn) const {
  for (auto& w : weapons)
    if (Weapon* gun = w.get()) fn(*gun);
}

namespace Upgrades {
namespace {
// Built on the first call, so kinds that register during static initialisation find the table
// ready whatever the order of the source files.
FactoryTable<Upgrade>& Table() {
  static FactoryTable<Upgrade> table;
  return table;
}
}  // namespace

void Register(std::string typeName, Factory factory) { Table().Register(std::move(typeName), std::move(factory)); }
bool Known(std::string_view typeName) { return Table().Known(typeName); }
std::unique_ptr<Upgrade> Make(std::string_view typeName) { return Table().Make(typeName); }
std::vector<std::string> Names() { return Table().Names(); }
}  // namespace Upgrades

}  // namespace rf
