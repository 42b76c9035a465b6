#pragma once
// Faster running and walking; later slower reloads, one health point less
// and half the magazine.
#include "player/upgrade.h"

namespace rf {

class SpeedUpgrade : public Upgrade {
  RF_UPGRADE(SpeedUpgrade)
 public:
  SpeedUpgrade();
};

}  // namespace rf
