/*
 * Hands the base class a table of stat changes by level and adds no behaviour of its own.
 */
#include "player/upgrades/accuracy_upgrade.h"

#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {
namespace {

// For miss degree and recoil a negative amount is the gain; for fire rate and run speed it is the
// price.
constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeNormalMissDegree, "changeMissDegree_lvl1", -30},
    {1, &Weapon::ChangeRecoil, "changeRecoil_lvl1", -20},
    {2, &Weapon::ChangeNormalMissDegree, "changeMissDegree_lvl2", -40},
    {2, &Weapon::ChangeRecoil, "changeRecoil_lvl2", -30},
    {2, &Weapon::ChangeFireRate, "changeFireRate_lvl2", -15},
    {2, &Player::ChangeRunSpeed, "changeRunSpeed_lvl2", -5},
    {3, &Weapon::ChangeDubbleDamageChance, "changeDubbleDamageChance_lvl3", 15},
};

}  // namespace

AccuracyUpgrade::AccuracyUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
