#pragma once
// Longer range, faster shots and more knock-back for less damage; the last
// level adds piercing.
#include "player/upgrade.h"

namespace rf {

class RangeUpgrade : public Upgrade {
  RF_UPGRADE(RangeUpgrade)
 public:
  RangeUpgrade();
};

}  // namespace rf
