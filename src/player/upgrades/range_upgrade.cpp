/*
 * Lists for the base class the weapon changes of three levels that buy reach with damage.
 */
#include "player/upgrades/range_upgrade.h"

#include "weapons/weapon.h"

namespace rf {
namespace {

// Level 1 has no cost; damage falls by 15 at level 2 and by 30 at level 3. Piercing is given as a
// Whole, unlike the plain amounts in the other rows.
constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeEffectiveRange, "changeRange_lvl1", 20},
    {1, &Weapon::ChangeProjectileSpeed, "changeProjectileSpeed_lvl1", 15},
    {1, &Weapon::ChangeKnockbackPower, "changeKnockBackPower_lvl1", 10},
    {2, &Weapon::ChangeEffectiveRange, "changeRange_lvl2", 30},
    {2, &Weapon::ChangeProjectileSpeed, "changeProjectileSpeed_lvl2", 25},
    {2, &Weapon::ChangeKnockbackPower, "changeKnockBackPower_lvl2", 15},
    {2, &Weapon::ChangeDamage, "changeDamage_lvl2", -15},
    {3, &Weapon::ChangePiercing, "changePiercing_lvl3", LevelChange::Whole{1}},
    {3, &Weapon::ChangeDamage, "changeDamage_lvl3", -30},
};

}  // namespace

RangeUpgrade::RangeUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
