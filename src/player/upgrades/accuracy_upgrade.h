#pragma once
// Tighter spread and less recoil; later slower fire and running, then a
// double-damage chance.
#include "player/upgrade.h"

namespace rf {

class AccuracyUpgrade : public Upgrade {
  RF_UPGRADE(AccuracyUpgrade)
 public:
  AccuracyUpgrade();
};

}  // namespace rf
