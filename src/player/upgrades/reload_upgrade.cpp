/*
 * Sets out four levels of reload and overload changes as table rows, which the base class receives
 * in the constructor.
 */
#include "player/upgrades/reload_upgrade.h"

#include "weapons/weapon.h"

namespace rf {
namespace {

// Negative reload amounts are the gains. Level 3 goes the other way: it pays for its large window
// gain of 60 with reload time raised by 50, of which level 4 takes only 20 back. The spread rows
// are positive and therefore costs.
constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeReloadTime, "changeReloadTime_lvl1", -25},
    {1, &Weapon::ChangeOverLoadArea, "changeOverLoadArea_lvl1", 10},
    {2, &Weapon::ChangeReloadTime, "changeReloadTime_lvl2", -10},
    {2, &Weapon::ChangeOverLoadArea, "changeOverLoadArea_lvl2", 15},
    {2, &Weapon::ChangeOverLoadFireRate, "changeOverLoadFireRate_lvl2", 15},
    {3, &Weapon::ChangeOverLoadArea, "changeOverLoadArea_lvl3", 60},
    {3, &Weapon::ChangeNormalMissDegree, "changeNormalMissDegreeTime_lvl3", 20},
    {3, &Weapon::ChangeOverLoadBounseTime, "changeOverLoadTime_lvl3", 50},
    {3, &Weapon::ChangeReloadTime, "changeReloadTime_lvl3", 50},
    {4, &Weapon::ChangeReloadTime, "changeReloadTime_lvl4", -20},
    {4, &Weapon::ChangeOverLoadDamage, "changeOverLoadDamage_lvl4", 25},
    {4, &Weapon::ChangeOverLoadFireRate, "changeOverLoadFireRate_lvl4", 25},
    {4, &Weapon::ChangeNormalMissDegree, "changeNormalMissDegree_lvl4", 25},
};

}  // namespace

ReloadUpgrade::ReloadUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
