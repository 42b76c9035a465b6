#pragma once
// The gun catalogue, the content asset "Shop Manager": the normal guns
// (bought in catalogue order) and the flower guns, each with its upgrade
// table, and the preference keys that record which guns are unlocked and how
// far each is upgraded; and the talent levels on sale, in the order in
// which they must be bought, each naming a talent record of "Talents"
// (common/talent_record.h) and one of its levels.
//
// Preference keys (integers, absent = 0):
//   gun ID + "IS_UNLOCKED"   1 when the gun is unlocked
//   gun ID + "LEVEL"         the gun's upgrade level, 0 .. Upgrades count - 1
//   TalentID + "IS_UNLOCKED" 1 when the talent level is bought
// Gun ids and talent-level ids share the suffix, so none may be both.
#include <string>
#include <string_view>
#include <vector>

#include "common/talent_record.h"
#include "platform/tuning.h"

namespace rf {

class ShopManager {
 public:
  struct WeaponUpgrade {
    float DamageUpPercent = 0;  // damage bonus per in-run gun level at this upgrade level
    int Price = 0;              // price of reaching this level (unused for entry 0)
    void Tune(Tuner& t);
  };
  struct WeaponProperties {
    std::string ID;            // equals the WeaponID of the gun template
    std::string PersianName;   // display name: the text "gun.<ID>.name"
    std::string Discription;   // display description: the text "gun.<ID>.description"
    std::string WeaponPrefab;  // the gun template
    int Price = 0;
    bool isUnlocked = false;  // unlocked from the very first start
    bool flowerWay = false;   // paid in crystal flowers
    std::vector<WeaponUpgrade> Upgrades;
    void Tune(Tuner& t);
  };

  // A talent level on sale: the talent record's name, the 1-based level,
  // and the price that replaces the level record's own.
  struct TalentOrder {
    std::string Talent;
    int TalentLevel = 1;
    int Price = 0;
    void Tune(Tuner& t);
  };

  std::vector<WeaponProperties> Weapons;
  std::vector<WeaponProperties> FlowerWeapons;
  std::vector<TalentOrder> Talents;
  // The talent records the orders name (the asset "Talents"; not part of "Shop Manager").
  std::vector<Talent> TalentRecords;

  void Tune(Tuner& t);
  // Checks what the game relies on: gun ids present and unique and no gun id
  // equal to a talent-level id, templates named, talent names and level ids
  // unique, every talent order naming a known talent and one of its levels.
  // Throws ContentError naming the file and the entry (`talentsWhere`: the
  // talent records' file).
  void Validate(const std::string& where, const std::string& talentsWhere = "talents") const;

  // The catalogue, loaded from "Shop Manager" on first use.
  static ShopManager& Instance();
  // Replaces the catalogue (tests); the next Instance() loads again when reset.
  static void SetInstanceForTesting(const ShopManager* catalogue);

  const std::vector<WeaponProperties>& GetAllNormalWeapon() const { return Weapons; }
  const std::vector<WeaponProperties>& GetAllFlowerWeapon() const { return FlowerWeapons; }

  // Stores the unlock flag of every gun whose isUnlocked is set (first start).
  // With `onlyMissing`, flags already stored are left as they are.
  void GunInitialize(bool onlyMissing = false) const;
  void UnlockWeapon(std::string_view id) const;
  void UnlockNextUpgrade(std::string_view id) const;
  int GetWeaponLevel(std::string_view id) const;
  // The DamageUpPercent of the gun's upgrade entry at its stored level. A
  // stored level past the table is taken as the last entry, a negative one as
  // entry 0; an empty table gives 0.
  float GetCurrentUpgradedWeaponDamagePercent(const WeaponProperties& weapon) const;
  bool WeaponIsUnlocked(std::string_view id) const;
  // Whether `id` is the first locked normal gun (guns are bought in order).
  bool WeaponReadyToSale(std::string_view id) const;
  // Unlocked normal guns in catalogue order, then unlocked flower guns.
  std::vector<WeaponProperties> GetAllUnlockedWeaponProperties() const;
  // A normal gun by id, or null.
  const WeaponProperties* FindNormalWeapon(std::string_view id) const;
  // A normal or flower gun by id, or null: the record whose upgrade table
  // gives the gun its level damage bonus (a flower gun's bought levels count
  // as a normal gun's do).
  const WeaponProperties* FindWeapon(std::string_view id) const;
  // The shop level of the gun, within its upgrade table (0 .. count - 1; 0 for an empty table).
  int GetClampedWeaponLevel(const WeaponProperties& weapon) const;
  // A gun template for a gun holder: uniformly among the unlocked guns,
  // leaving out `currentGunId` when `onlyNewWeapon` and more than one is unlocked.
  // "" when no gun is unlocked.
  std::string GetPossibleRandomWeapon(bool onlyNewWeapon, std::string_view currentGunId) const;
  // The same draw, as the catalogue entry (null when nothing is unlocked).
  const WeaponProperties* PossibleRandomWeapon(bool onlyNewWeapon, std::string_view currentGunId) const;

  // Talents.
  const Talent* FindTalent(std::string_view name) const;
  // The level record an order names, or null when content has no such level.
  const Talent::TalentLevel* LevelOf(const TalentOrder& order) const;
  bool IsTalentUnlocked(const Talent::TalentLevel& talentLevel) const;
  void UnlockTalent(const Talent::TalentLevel& talentLevel) const;
  // Whether `id` is the first level of the talent order not yet bought.
  bool TalentReadyToSale(std::string_view id) const;
};

}  // namespace rf
