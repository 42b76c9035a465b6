#pragma once
// Faster reloads and a wider active-reload window with stronger overloads;
// later more spread.
#include "player/upgrade.h"

namespace rf {

class ReloadUpgrade : public Upgrade {
  RF_UPGRADE(ReloadUpgrade)
 public:
  ReloadUpgrade();
};

}  // namespace rf
