#pragma once
// Faster reloads and a wider active-reload window with stronger overloads;
// later more spread.
#include <string>

#include "player/upgrade.h"

namespace rf {

class ReloadUpgrade : public Upgrade {
  RF_UPGRADE(ReloadUpgrade)
 public:
  float changeReloadTime_lvl1 = -25;
  float changeOverLoadArea_lvl1 = 10;
  float changeReloadTime_lvl2 = -10;
  float changeOverLoadArea_lvl2 = 15;
  float changeOverLoadFireRate_lvl2 = 15;
  float changeOverLoadArea_lvl3 = 60;
  float changeNormalMissDegreeTime_lvl3 = 20;
  float changeOverLoadTime_lvl3 = 50;
  float changeReloadTime_lvl3 = 50;
  float changeReloadTime_lvl4 = -20;
  float changeOverLoadDamage_lvl4 = 25;
  float changeOverLoadFireRate_lvl4 = 25;
  float changeNormalMissDegree_lvl4 = 25;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
  void UpgradeLevel_4(bool activate) override;
};

}  // namespace rf
