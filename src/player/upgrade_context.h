#pragma once
// What the run upgrades and powers work on in the running scene: the player,
// its level manager and every gun it carries.
#include <vector>

#include "platform/handle.h"

namespace rf {

class Player;
class PlayerLevelManager;
class Weapon;

// Finds the player, the level manager and the player's guns (taken once, in
// the player's order). Whatever is missing is left empty.
void FindRunTargets(Ref<Player>& player, Ref<PlayerLevelManager>& levelManager, std::vector<Ref<Weapon>>& weapons);

}  // namespace rf
