#pragma once
// More maximum health; later slower running and dash recharge.
#include "player/upgrade.h"

namespace rf {

class HealthUpgrade : public Upgrade {
  RF_UPGRADE(HealthUpgrade)
 public:
  HealthUpgrade();
};

}  // namespace rf
