/*
 * Feeds the base class a table for levels 1 to 4 and handles level 5 in code, because that level
 * switches a weapon condition on or off instead of changing an amount.
 */
#include "player/upgrades/damage_upgrade.h"

#include "weapons/weapon.h"

namespace rf {
namespace {

constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeDamage, "changeDamage_lvl1", 30},
    {2, &Weapon::ChangeDamage, "changeDamage_lvl2", 20},
    {2, &Weapon::ChangeBulletSize, "changeProjectileSize_lvl2", 25},
    {3, &Weapon::ChangeDamage, "changeDamage_lvl3", 40},
    {3, &Weapon::ChangeNormalMissDegree, "changeMissDegree_lvl3", 20},
    {3, &Weapon::ChangeRecoil, "changeRecoil_lvl3", 20},
    {3, &Weapon::ChangeEffectiveRange, "changeEffectiveRange_lvl3", -20},
    {4, &Weapon::ChangeDamage, "changeDamage_lvl4", 30},
    {4, &Weapon::ChangeBulletSize, "changeProjectileSize_lvl4", 10},
    {4, &Weapon::ChangeFireRate, "changeFireRate_lvl4", -15},
};

}  // namespace

DamageUpgrade::DamageUpgrade() : Upgrade(kChanges) {}

// The flag goes straight to the weapons, so false takes the level back. Level 5 has no table rows,
// so nothing else has to be applied here.
void DamageUpgrade::UpgradeLevel_5(bool activate) {
  ForEachWeapon([&](Weapon& w) { w.ChangeIncendiaryBulletCondition(activate); });
}

}  // namespace rf
