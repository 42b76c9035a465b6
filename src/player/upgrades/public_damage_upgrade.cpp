/*
 * Gives the base class a single level 1 row that raises weapon damage by 10.
 */
#include "player/upgrades/public_damage_upgrade.h"

#include "weapons/weapon.h"

namespace rf {
namespace {

constexpr LevelChange kChanges[] = {
    {1, &Weapon::ChangeDamage, "changeDamage", 10},
};

}  // namespace

PublicDamageUpgrade::PublicDamageUpgrade() : Upgrade(kChanges) {}

}  // namespace rf
