#pragma once
// Run upgrades: the cards offered at level-up. An ordinary upgrade has up to
// five levels that add up (level 3 in force means levels 1, 2 and 3 are);
// once its last level is taken it is no longer offered. A public upgrade has
// one level that may be taken again and again; it only fills the row.
//
// Upgrades belong to the "Upgrade Manager" catalogue (upgrade_manager.h),
// exist once for the whole program and are set up afresh (InIt) at the start
// of every run. Each kind is registered by its type name so the catalogue
// content can list it:  { "type": "DamageUpgrade", "UpgradeID": "...", ... }.
//
// Preference keys (integers):
//   UpgradeID + "LEVEL"                  levels taken in this run (0 at run start)
//   UpgradeID + "LEVEL" + i + "AQUIRED"  1 once level i (from 0) was ever taken
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/script_owner.h"
#include "platform/tuning.h"

namespace rf {

class Player;
class PlayerLevelManager;
class Weapon;

// One line of effect text on a card; the text comes from the language file
// (Upgrade::ReadLevelTexts), the catalogue says how the line is drawn.
struct EffectsDescription {
  std::string Effect;
  bool BadEffect = false;  // drawn in the drawback colour
  bool BigText = false;    // the line sizes itself to its text
  void Tune(Tuner& t);
};

// A card's picture, drawn procedurally: a shape over a disc of `back` colour.
struct UpgradeIcon {
  std::string shape = "circle";  // circle, ring, star, polygon, capsule, ...
  Color color = Color::Hex(0xffd166);
  Color back = Color::Hex(0x1b2a41);
  int points = 5;  // corners of a star or polygon
  void Tune(Tuner& t);
};

// One level of an upgrade (content; its texts come from the language file).
struct UpgradeLevel {
  std::string name;         // card title: the text "upgrade.<UpgradeID>.<level>.name"
  std::string Description;  // the text "upgrade.<UpgradeID>.<level>.description"
  std::vector<EffectsDescription> EffectsDescriptions;
  UpgradeIcon Icon;
  bool Aquierd = false;  // taken in this run (run state, not content)
  void Tune(Tuner& t);
};

// One change a level makes: a change operation of every carried gun, of the
// player or of the level manager, and the tuning field that holds its amount
// with the field's default. Most operations add a percentage of the stat's
// tuning value; see the operations themselves. A whole-number field is
// written Whole{n}.
struct LevelChange {
  using GunChange = void (Weapon::*)(float);
  using GunCount = void (Weapon::*)(int);
  using PlayerChange = void (Player::*)(float);
  using LevelsChange = void (PlayerLevelManager::*)(float);
  struct Whole {
    int value;
  };

  constexpr LevelChange(int level, GunChange op, const char* key, float amount)
      : level(level), key(key), gun(op), amount(amount) {}
  constexpr LevelChange(int level, GunCount op, const char* key, Whole amount)
      : level(level), key(key), gunCount(op), whole(true), wholeAmount(amount.value) {}
  constexpr LevelChange(int level, PlayerChange op, const char* key, float amount)
      : level(level), key(key), player(op), amount(amount) {}
  constexpr LevelChange(int level, PlayerChange op, const char* key, Whole amount)
      : level(level), key(key), player(op), whole(true), wholeAmount(amount.value) {}
  constexpr LevelChange(int level, LevelsChange op, const char* key, float amount)
      : level(level), key(key), levels(op), amount(amount) {}

  int level;        // 1 to 5
  const char* key;  // the tuning field
  // The operation: exactly one is set.
  GunChange gun = nullptr;
  GunCount gunCount = nullptr;
  PlayerChange player = nullptr;
  LevelsChange levels = nullptr;
  // The default amount: a number, or a whole number when `whole`.
  bool whole = false;
  float amount = 0;
  int wholeAmount = 0;
};

class Upgrade : public ScriptOwner {
 public:
  Upgrade() = default;
  // An upgrade whose levels make these changes, in this order; their fields
  // are tuned in this order after the content fields.
  explicit Upgrade(std::span<const LevelChange> changes);
  ~Upgrade() override = default;
  virtual std::string_view TypeName() const = 0;

  // Content.
  std::string UpgradeID;
  bool IsPublicUpgrade = false;
  std::vector<UpgradeLevel> upgradeLevels;
  // Run state.
  std::string UPGRADE_LEVEL;  // UpgradeID + "LEVEL"
  bool UpgradeMax = false;

  // The content fields and the amounts of the level changes; a kind adds its
  // own tuning values after calling this.
  virtual void Tune(Tuner& t);

  // Overridable operations in slot order. InIt: run start (level 0, not
  // maximal; finds the player, the level manager and every carried gun).
  // UpgradeLevel_n(activate): applies level n's effects, or takes them back
  // (every change with the sign reversed) when activate is false. By
  // themselves they make level n's changes (ApplyChanges); a kind whose level
  // does more overrides it.
  virtual void InIt();
  virtual void UpgradeLevel_1(bool activate);
  virtual void UpgradeLevel_2(bool activate);
  virtual void UpgradeLevel_3(bool activate);
  virtual void UpgradeLevel_4(bool activate);
  virtual void UpgradeLevel_5(bool activate);

  // The card was chosen: applies the next level.
  void OnLevelUpgrade();
  // The level the next choice would apply (what the card shows), or null.
  const UpgradeLevel* GetCurrentUpgradeLevel() const;
  // Levels taken in this run.
  int GetCurrentUpgradeLevelNumber() const;
  // Whether level `index` (from 0) was ever taken, in any run.
  bool UpgradeLevelCollected(int index) const;
  // Applies level currentLvl + 1 (0 -> UpgradeLevel_1 ... 4 -> UpgradeLevel_5).
  void UpgradeActivator(int currentLvl);

  // The preference key of the collection record of level `index`.
  std::string AquiredKey(int index) const;

  // The changes the levels make, in table order.
  std::span<const LevelChange> changes() const { return changes_; }

 protected:
  // Makes level `level`'s changes in table order, each on every carried gun
  // before the next, with the tuned amounts; with the sign reversed when
  // activate is false. A change whose target is missing is skipped.
  void ApplyChanges(int level, bool activate);

  // Found by InIt. The gun list is taken once, so the player's guns must exist first.
  Ref<Player> player;
  Ref<PlayerLevelManager> levelManager;
  std::vector<Ref<Weapon>> weapons;
  // Calls fn on every carried gun that still exists.
  void ForEachWeapon(const std::function<void(Weapon&)>& fn) const;

 private:
  // The tuned amount of each change (changes_[i] has amounts_[i]).
  struct Amount {
    float value = 0;
    int whole = 0;
  };
  std::span<const LevelChange> changes_;
  std::vector<Amount> amounts_;
  void ReadLevelTexts(Tuner& t);
};

#define RF_UPGRADE(Type)                               \
 public:                                               \
  static constexpr std::string_view kTypeName = #Type; \
  std::string_view TypeName() const override { return kTypeName; }

namespace Upgrades {
using Factory = std::function<std::unique_ptr<Upgrade>()>;
void Register(std::string typeName, Factory factory);
template <class T>
void Register() {
  Register(std::string(T::kTypeName), [] { return std::unique_ptr<Upgrade>(new T()); });
}
bool Known(std::string_view typeName);
// A new upgrade of the named kind, or null.
std::unique_ptr<Upgrade> Make(std::string_view typeName);
std::vector<std::string> Names();
}  // namespace Upgrades

}  // namespace rf
