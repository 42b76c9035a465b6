/*
 * Gives the base class a table that raises maximum health at each of three levels.
 */
#include "player/upgrades/health_upgrade.h"

#include "player/player.h"

namespace rf {
namespace {

// Level 1 is free of drawbacks. At level 3 the positive dash amount is a cost, as it lengthens the
// recharge.
constexpr LevelChange kChanges[] = {
    {1, &Player::ChangePlayerMaxHP, "increaseHP_lvl1", 1},
    {2, &Player::ChangePlayerMaxHP, "increaseHP_lvl2", 1},
    {2, &Player::ChangeRunSpeed, "changeRunSpeed_lvl2", -10},
    {3, &Player::ChangePlayerMaxHP, "increaseHP_lvl3", 2},
    {3, &Player::ChangeDashChargeDuration, "changeDashChargeDuration_lvl3", 25},
};

}  // namespace

HealthUpgrade::HealthUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
