#pragma once
// A faster dash recharge and a longer dash, slower movement; the third level
// adds the dash wave.
#include <string>

#include "player/upgrade.h"

namespace rf {

class DashUpgrade : public Upgrade {
  RF_UPGRADE(DashUpgrade)
 public:
  float changeDashChargeTime_lvl1 = -15;
  float changeDashChargeTime_lvl2 = -10;
  float changeDashDistance_lvl2 = 20;
  float changeRunSpeed_lvl2 = -5;
  float changeWalkSpeed_lvl2 = -10;
  std::string dashWaveCode = "Dash Wave";

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;

 private:
  void Wave(bool activate);
};

}  // namespace rf
