#pragma once
// Faster fire; later slower reloads, shorter range and slower walking; the
// fourth level adds the heat-up power.
#include <string>

#include "player/upgrade.h"

namespace rf {

class FireRateUpgrade : public Upgrade {
  RF_UPGRADE(FireRateUpgrade)
 public:
  float changeFireRate_lvl1 = 15;
  float changeFireRate_lvl2 = 25;
  float changeReloadTime_lvl2 = 20;
  float changeFireRate_lvl3 = 30;
  float changeEffectiveRange_lvl3 = -20;
  float changeWalkSpeed_lvl3 = -20;
  float changeWalkSpeed_lvl4 = -30;
  std::string heatUpPower = "Heat Up Power";

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
  void UpgradeLevel_4(bool activate) override;

 private:
  void HeatUp(bool activate);
};

}  // namespace rf
