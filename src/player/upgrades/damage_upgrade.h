#pragma once
// More damage per shot, bigger shots; later wider spread, shorter range and
// slower fire; the last level makes every shot incendiary.
#include "player/upgrade.h"

namespace rf {

class DamageUpgrade : public Upgrade {
  RF_UPGRADE(DamageUpgrade)
 public:
  DamageUpgrade();
  void UpgradeLevel_5(bool activate) override;
};

}  // namespace rf
