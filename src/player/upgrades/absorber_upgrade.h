#pragma once
// Pickups are drawn from further away and give more experience; the view
// narrows and the dash recharges more slowly.
#include "player/upgrade.h"

namespace rf {

class AbsorberUpgrade : public Upgrade {
  RF_UPGRADE(AbsorberUpgrade)
 public:
  AbsorberUpgrade();
};

}  // namespace rf
