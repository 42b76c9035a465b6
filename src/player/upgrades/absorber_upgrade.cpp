/*
 * Defines an upgrade purely by a table of changes that the base class tunes and applies.
 */
#include "player/upgrades/absorber_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"

namespace rf {
namespace {

// The plain numbers select the float constructors, so they are tuned as amounts rather than whole
// counts. Level 3 adds to levels 1 and 2: its 100 comes on top of 30 and 50.
constexpr LevelChange kChanges[] = {
    {1, &PlayerLevelManager::ChangeGetItemRange, "changeAbsorbRange_lvl1", 30},
    {1, &PlayerLevelManager::ChangeXpGetMultyplier, "changeXpMultiplier_lvl1", 10},
    {2, &PlayerLevelManager::ChangeGetItemRange, "changeAbsorbRange_lvl2", 50},
    {2, &PlayerLevelManager::ChangeXpGetMultyplier, "changeXpMultiplier_lvl2", 15},
    {2, &Player::ChangeViewSize, "changeVeiwDistance_lvl2", -5},
    {3, &PlayerLevelManager::ChangeGetItemRange, "changeAbsorbRange_lvl3", 100},
    {3, &Player::ChangeViewSize, "changeVeiwDistance_lvl3", -5},
    {3, &Player::ChangeDashChargeDuration, "changeDashChargeTime_lvl3", 20},
};

}  // namespace

// The base keeps a view of the table, which lasts for the whole program.
AbsorberUpgrade::AbsorberUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
