#pragma once
// More crystal drops, fewer item drops.
#include "player/upgrade.h"

namespace rf {

class CrystalUpgrade : public Upgrade {
  RF_UPGRADE(CrystalUpgrade)
 public:
  CrystalUpgrade();
};

}  // namespace rf
