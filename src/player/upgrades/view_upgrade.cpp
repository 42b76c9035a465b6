/*
 * Supplies three levels of view changes to the base class, with a dash gain at level 2.
 */
#include "player/upgrades/view_upgrade.h"

#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {
namespace {

// The only cost is the overload area row at level 3, where -10 makes the window smaller.
constexpr LevelChange kChanges[] = {
    {1, &Player::ChangeViewSize, "changeViewDistance_lvl1", 20},
    {2, &Player::ChangeViewSize, "changeViewDistance_lvl2", 10},
    {2, &Player::ChangeDashDistance, "changeDashDistance_lvl2", 15},
    {3, &Player::ChangeViewSize, "changeViewDistance_lvl3", 20},
    {3, &Weapon::ChangeOverLoadArea, "changeOverLoadArea_lvl3", -10},
};

}  // namespace

ViewUpgrade::ViewUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
