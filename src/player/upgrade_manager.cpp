/*
 * Loads, checks and owns the upgrades, and deals them out during a run. FromJson reads both lists,
 * gathers every problem it finds and throws them together, so a catalogue is only handed out when
 * its content passed all checks. OnStart prepares the upgrades for a run; after that the random
 * draws offer those not yet maximal, and UpgradeAchived records choices. The lists handed out hold
 * plain pointers into the catalogue, which keeps ownership.
 */
#include "player/upgrade_manager.h"

#include <algorithm>
#include <set>

#include "platform/content.h"
#include "platform/random.h"

namespace rf {
namespace {

// The one holder behind Instance, HasInstance and SetInstance, empty until a catalogue is loaded
// or set.
std::unique_ptr<UpgradeManager>& Held() {
  static std::unique_ptr<UpgradeManager> held;
  return held;
}

// Reads one list of upgrades, each made by its "type".
void ReadList(const Content::Value& source, const char* key, const std::string& where,
              std::vector<std::unique_ptr<Upgrade>>& out, std::vector<std::string>& errors) {
  if (!source.Contains(key)) {
    errors.push_back(where + ": " + key + ": missing (expected a list of upgrades)");
    return;
  }
  const auto& list = source[key];
  if (!list.IsList()) {
    errors.push_back(where + ": " + key + ": expected a list of upgrades");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = std::string(key) + "[" + std::to_string(i) + "]";
    const auto& node = list[i];
    if (!node["type"].IsString()) {
      errors.push_back(where + ": " + path + ": expected an object with a \"type\" string");
      // A bad entry is skipped so that the rest of the list is still checked in the same pass.
      continue;
    }
    std::string type = node["type"].AsString();
    auto upgrade = Upgrades::Make(type);
    if (!upgrade) {
      std::string known;
      for (auto& n : Upgrades::Names()) known += (known.empty() ? "" : ", ") + n;
      errors.push_back(where + ": " + path + ".type: unknown upgrade type \"" + type + "\" (known: " + known + ")");
      continue;
    }
    // Works on a copy because the source is const. The type is dropped since it has served its
    // purpose here and is not one of the fields Tune reads.
    Content::Value body = node;
    body.Erase("type");
    // Errors carry the place and kind, such as "upgrades[2] (AbsorberUpgrade)" after the source
    // name.
    Tuner t = Tuner::Reader(body, where + ": " + path + " (" + type + ")");
    upgrade->Tune(t);
    t.Finish();
    for (auto& e : t.errors()) errors.push_back(e);
    if (upgrade->UpgradeID.empty()) errors.push_back(where + ": " + path + ".UpgradeID: missing or empty");
    // UpgradeActivator has cases for indexes 0 to 4 only, so a sixth level would apply nothing.
    if (upgrade->upgradeLevels.empty())
      errors.push_back(where + ": " + path + ".upgradeLevels: expected at least one level");
    else if (upgrade->upgradeLevels.size() > 5)
      errors.push_back(where + ": " + path + ".upgradeLevels: at most five levels, got " +
                       std::to_string(upgrade->upgradeLevels.size()));
    // Entries with errors are kept too, so the checks across both lists see them; FromJson throws
    // before such a catalogue can be returned.
    out.push_back(std::move(upgrade));
  }
}

}  // namespace

UpgradeManager& UpgradeManager::Instance() {
  auto& held = Held();
  // If loading throws, nothing is held and the next call tries again.
  if (!held) held = FromJson(Content::Load("Upgrade Manager"), Content::PathOf("Upgrade Manager"));
  return *held;
}

bool UpgradeManager::HasInstance() { return Held() != nullptr; }

// The old catalogue is destroyed here together with its upgrades, so references from Instance and
// upgrade pointers taken earlier must not be used afterwards.
void UpgradeManager::SetInstance(std::unique_ptr<UpgradeManager> catalogue) { Held() = std::move(catalogue); }

std::unique_ptr<UpgradeManager> UpgradeManager::FromJson(const Content::Value& source, const std::string& where) {
  std::vector<std::string> errors;
  auto m = std::make_unique<UpgradeManager>();
  if (!source.IsObject()) {
    // Thrown at once, since nothing further can be checked without an object.
    throw ContentError(where + ": top level: expected an object with \"upgrades\" and \"publicUpgrades\"");
  }
  for (const auto& [k, field] : source.fields()) {
    // Names starting with an underscore, such as "_note", are allowed and ignored.
    if (k != "upgrades" && k != "publicUpgrades" && (k.empty() || k[0] != '_'))
      errors.push_back(where + ": " + k + ": unknown field");
  }
  ReadList(source, "upgrades", where, m->upgrades, errors);
  ReadList(source, "publicUpgrades", where, m->publicUpgrades, errors);
  // OnLevelUpgrade goes by the flag and not by the list, so the two must agree.
  for (auto& u : m->upgrades)
    if (u->IsPublicUpgrade) errors.push_back(where + ": upgrades: \"" + u->UpgradeID + "\" is marked public");
  for (auto& u : m->publicUpgrades)
    if (!u->IsPublicUpgrade)
      errors.push_back(where + ": publicUpgrades: \"" + u->UpgradeID + "\" is not marked IsPublicUpgrade");
  // The ids make preference keys, so they must be unique.
  std::set<std::string> ids;
  // One set covers both lists, because an ordinary and a public upgrade with the same id would
  // share their stored level. Empty ids were already reported by ReadList.
  for (auto* list : {&m->upgrades, &m->publicUpgrades})
    for (auto& u : *list)
      if (!u->UpgradeID.empty() && !ids.insert(u->UpgradeID).second)
        errors.push_back(where + ": UpgradeID \"" + u->UpgradeID + "\" is used twice");
  if (!errors.empty()) {
    std::string msg;
    for (auto& e : errors) msg += (msg.empty() ? "" : "\n") + e;
    throw ContentError(msg);
  }
  return m;
}

void UpgradeManager::OnStart() {
  for (auto& u : upgrades) u->InIt();
  for (auto& u : publicUpgrades) u->InIt();
  // Drops pointers only; the upgrades stay in their two lists.
  aquiredUpgrades.clear();
}

std::vector<Upgrade*> UpgradeManager::GetAllUpgrades() const {
  std::vector<Upgrade*> out;
  for (auto& u : upgrades) out.push_back(u.get());
  return out;
}

std::vector<Upgrade*> UpgradeManager::GetAllPossibleUpgrades() const {
  std::vector<Upgrade*> out;
  for (auto& u : upgrades)
    if (!u->UpgradeMax) out.push_back(u.get());
  return out;
}

std::vector<Upgrade*> UpgradeManager::GetRandomUpgrades(int upgradeCount) const {
  std::vector<Upgrade*> candidates = GetAllPossibleUpgrades();
  // Fewer candidates give a shorter offer, and a zero or negative count gives an empty one.
  int k = std::min(upgradeCount, static_cast<int>(candidates.size()));
  std::vector<Upgrade*> offer;
  for (int i = 0; i < k; ++i) {
    // The upper bound must be exclusive, as the result is used directly as an index. Drawing 3
    // from 5 candidates picks among 5, then 4, then 3, because each pick is erased to keep it from
    // appearing twice.
    int index = Random::Range(0, static_cast<int>(candidates.size()));
    offer.push_back(candidates[index]);
    candidates.erase(candidates.begin() + index);
  }
  return offer;
}

Upgrade* UpgradeManager::GetPublicUpgrade() const {
  if (publicUpgrades.empty()) return nullptr;
  return publicUpgrades[Random::Range(0, static_cast<int>(publicUpgrades.size()))].get();
}

void UpgradeManager::UpgradeAchived(Upgrade* upgrade) {
  if (!upgrade) return;
  if (upgrade->IsPublicUpgrade) {
    aquiredUpgrades.push_back(upgrade);
    return;
  }
  // Later levels of the same upgrade find its pointer already listed and add nothing.
  if (std::find(aquiredUpgrades.begin(), aquiredUpgrades.end(), upgrade) == aquiredUpgrades.end())
    aquiredUpgrades.push_back(upgrade);
}

Upgrade* UpgradeManager::Find(const std::string& upgradeId) const {
  for (auto* list : {&upgrades, &publicUpgrades})
    for (auto& u : *list)
      if (u->UpgradeID == upgradeId) return u.get();
  return nullptr;
}

}  // namespace rf
