#include "player/upgrade.h"

#include "platform/factory_table.h"

#include <map>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "player/player_level_manager.h"
#include "player/upgrade_context.h"

namespace rf {

void EffectsDescription::Tune(Tuner& t) { t("Effect", Effect)("BadEffect", BadEffect)("BigText", BigText); }

void UpgradeIcon::Tune(Tuner& t) { t("shape", shape)("color", color)("back", back)("points", points); }

void UpgradeLevel::Tune(Tuner& t) {
  t("name", name)("Description", Description)("EffectsDescriptions", EffectsDescriptions)("Icon", Icon);
}

void Upgrade::Tune(Tuner& t) {
  t("UpgradeID", UpgradeID)("IsPublicUpgrade", IsPublicUpgrade)("upgradeLevels", upgradeLevels);
}

void Upgrade::InIt() {
  UPGRADE_LEVEL = UpgradeID + "LEVEL";
  PlayerPrefs::SetInt(UPGRADE_LEVEL, 0);
  UpgradeMax = false;
  for (auto& level : upgradeLevels) level.Aquierd = false;
  FindRunTargets(player, levelManager, weapons);
}

void Upgrade::OnLevelUpgrade() {
  if (upgradeLevels.empty()) return;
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
  if (!upgradeLevels[n].Aquierd) {
    UpgradeActivator(n);
    upgradeLevels[n].Aquierd = true;
  }
  if (n + 1 == count) UpgradeMax = true;
  PlayerPrefs::SetInt(UPGRADE_LEVEL, n + 1);
  std::string key = AquiredKey(n);
  if (PlayerPrefs::GetInt(key) == 0) PlayerPrefs::SetInt(key, 1);
}

const UpgradeLevel* Upgrade::GetCurrentUpgradeLevel() const {
  if (upgradeLevels.empty()) return nullptr;
  if (IsPublicUpgrade) return &upgradeLevels[0];
  int n = PlayerPrefs::GetInt(UPGRADE_LEVEL.empty() ? UpgradeID + "LEVEL" : UPGRADE_LEVEL);
  if (n < 0 || n >= static_cast<int>(upgradeLevels.size())) return nullptr;
  return &upgradeLevels[n];
}

int Upgrade::GetCurrentUpgradeLevelNumber() const {
  return PlayerPrefs::GetInt(UPGRADE_LEVEL.empty() ? UpgradeID + "LEVEL" : UPGRADE_LEVEL);
}

std::string Upgrade::AquiredKey(int index) const { return UpgradeID + "LEVEL" + std::to_string(index) + "AQUIRED"; }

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
