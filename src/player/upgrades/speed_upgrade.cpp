/*
 * Passes the base class four levels of movement gains together with their prices in reload time,
 * health and magazine size.
 */
#include "player/upgrades/speed_upgrade.h"

#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {
namespace {

// The first level is free. After that each level adds a single price: reload time up by 10 at
// level 2, one health point at level 3 and magazine size down by 50 at level 4.
constexpr LevelChange kChanges[] = {
    {1, &Player::ChangeRunSpeed, "changeRunSpeed_lvl1", 5},
    {1, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl1", 20},
    {2, &Player::ChangeRunSpeed, "changeRunSpeed_lvl2", 15},
    {2, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl2", 20},
    {2, &Weapon::ChangeReloadTime, "changeReloadTime_lvl2", 10},
    {3, &Player::ChangeRunSpeed, "changeRunSpeed_lvl3", 20},
    {3, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl3", 30},
    {3, &Player::ChangePlayerMaxHP, "ChangeMaxHP_lvl3", LevelChange::Whole{-1}},
    {4, &Player::ChangeRunSpeed, "changeRunSpeed_lvl4", 30},
    {4, &Player::ChangeWalkSpeed, "changeWalkSpeed_lvl4", 50},
    {4, &Weapon::ChangeMagazineSize, "changeMagazineSize_lvl4", -50},
};

}  // namespace

SpeedUpgrade::SpeedUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
