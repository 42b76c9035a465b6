#pragma once
// Pickups are drawn from further away and give more experience; the view
// narrows and the dash recharges more slowly.
#include <string>

#include "player/upgrade.h"

namespace rf {

class AbsorberUpgrade : public Upgrade {
  RF_UPGRADE(AbsorberUpgrade)
 public:
  float changeAbsorbRange_lvl1 = 30;
  float changeXpMultiplier_lvl1 = 10;
  float changeAbsorbRange_lvl2 = 50;
  float changeXpMultiplier_lvl2 = 15;
  float changeVeiwDistance_lvl2 = -5;
  float changeAbsorbRange_lvl3 = 100;
  float changeVeiwDistance_lvl3 = -5;
  float changeDashChargeTime_lvl3 = 20;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
