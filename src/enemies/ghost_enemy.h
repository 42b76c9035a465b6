#pragma once
// The ghost: the plainest enemy. It chases the player and hurts it by
// contact only; its look and pace are its template's.
#include "enemies/enemy.h"

namespace rf {

class GhostEnemy : public Enemy {
  RF_COMPONENT(GhostEnemy)
};

}  // namespace rf
