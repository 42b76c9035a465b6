#pragma once
// The little phantom: small and quick. It chases the player and hurts it by
// contact only; its look and pace are its template's.
#include "enemies/enemy.h"

namespace rf {

class LittlePhantom : public Enemy {
  RF_COMPONENT(LittlePhantom)
};

}  // namespace rf
