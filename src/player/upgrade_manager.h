#pragma once
// The catalogue of run upgrades: the content asset "Upgrade Manager"
// (content/upgrade_manager.json), loaded once by name and then held as the
// single instance for the whole program.
//
//   { "upgrades":       [ { "type": "DamageUpgrade", "UpgradeID": "...", "upgradeLevels": [...], ... }, ... ],
//     "publicUpgrades": [ { "type": "PublicDamageUpgrade", ... } ] }
#include <memory>
#include <string>
#include <vector>

#include "platform/content_value.h"
#include "player/upgrade.h"

namespace rf {

class UpgradeManager {
 public:
  UpgradeManager() = default;
  UpgradeManager(const UpgradeManager&) = delete;
  UpgradeManager& operator=(const UpgradeManager&) = delete;

  // The catalogue, loaded from "Upgrade Manager" on first use. Throws
  // ContentError naming the file and field for bad content.
  static UpgradeManager& Instance();
  static bool HasInstance();
  // Replaces the held catalogue (tests, tools); null drops it so the next
  // Instance() loads the asset again.
  static void SetInstance(std::unique_ptr<UpgradeManager> catalogue);
  // Builds a catalogue from content; `where` names the source in messages.
  static std::unique_ptr<UpgradeManager> FromJson(const Content::Value& source, const std::string& where);

  std::vector<std::unique_ptr<Upgrade>> upgrades;        // ordinary, up to five levels each
  std::vector<std::unique_ptr<Upgrade>> publicUpgrades;  // one repeatable level, fill the row
  std::vector<Upgrade*> aquiredUpgrades;                 // chosen in this run

  // Run start: every upgrade's InIt, ordinary ones then public ones, and an
  // empty acquired list.
  void OnStart();
  std::vector<Upgrade*> GetAllUpgrades() const;
  const std::vector<Upgrade*>& GetAquiredUpgrades() const { return aquiredUpgrades; }
  // Every ordinary upgrade not yet maximal, in catalogue order.
  std::vector<Upgrade*> GetAllPossibleUpgrades() const;
  // Up to `upgradeCount` different possible upgrades, drawn at random.
  std::vector<Upgrade*> GetRandomUpgrades(int upgradeCount) const;
  // One public upgrade drawn at random (null when there is none).
  Upgrade* GetPublicUpgrade() const;
  // Records a choice: a public upgrade every time, an ordinary one once.
  void UpgradeAchived(Upgrade* upgrade);

  // Finds an upgrade (ordinary or public) by its id.
  Upgrade* Find(const std::string& upgradeId) const;
};

}  // namespace rf
