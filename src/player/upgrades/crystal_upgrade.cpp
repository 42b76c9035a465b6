/*
 * Supplies the base class with per-level changes that trade item drops for crystal drops, with no
 * level code of its own.
 */
#include "player/upgrades/crystal_upgrade.h"

#include "player/player.h"

namespace rf {
namespace {

// Level 1 costs nothing; the item penalty starts at level 2 with -10 and is followed by -20 at
// level 3.
constexpr LevelChange kChanges[] = {
    {1, &Player::ChangeCrystalDropMultyplier, "changeCrystallDropRate_lvl1", 20},
    {2, &Player::ChangeCrystalDropMultyplier, "changeCrystallDropRate_lvl2", 40},
    {2, &Player::ChangeItemDropMultyplier, "changeItemDropRate_lvl2", -10},
    {3, &Player::ChangeCrystalDropMultyplier, "changeCrystallDropRate_lvl3", 40},
    {3, &Player::ChangeItemDropMultyplier, "changeItemDropRate_lvl3", -20},
};

}  // namespace

CrystalUpgrade::CrystalUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
