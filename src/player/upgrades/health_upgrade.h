#pragma once
// More maximum health; later slower running and dash recharge.
#include <string>

#include "player/upgrade.h"

namespace rf {

class HealthUpgrade : public Upgrade {
  RF_UPGRADE(HealthUpgrade)
 public:
  float increaseHP_lvl1 = 1;
  float increaseHP_lvl2 = 1;
  float changeRunSpeed_lvl2 = -10;
  float increaseHP_lvl3 = 2;
  float changeDashChargeDuration_lvl3 = 25;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
