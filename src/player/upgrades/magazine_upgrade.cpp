/*
 * Describes a three-level trade of handling for magazine size purely as table rows for the base
 * class.
 */
#include "player/upgrades/magazine_upgrade.h"

#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {
namespace {

// The sign alone does not tell gain from cost: positive is good for magazine size and overload
// time but bad for reload time. Level 3 holds the largest gain, 100, and also the heaviest costs.
constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeMagazineSize, "changeMagazineSize_lvl1", 20},
    {2, &Weapon::ChangeMagazineSize, "changeMagazineSize_lvl2", 30},
    {2, &Weapon::ChangeReloadTime, "changeReloadTime_lvl2", 20},
    {2, &Weapon::ChangeOverLoadBounseTime, "changeOverloadTime_lvl2", 30},
    {3, &Weapon::ChangeMagazineSize, "changeMagazineSize_lvl3", 100},
    {3, &Weapon::ChangeReloadTime, "changeReloadTime_lvl3", 30},
    {3, &Weapon::ChangeOverLoadArea, "changeOverLoadZone_lvl3", -10},
    {3, &Weapon::ChangeOverLoadBounseTime, "changeOverloadTime_lvl3", 50},
    {3, &Player::ChangeRunSpeed, "changeRunSpeed_lvl3", -25},
    {3, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl3", -25},
};

}  // namespace

MagazineUpgrade::MagazineUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
