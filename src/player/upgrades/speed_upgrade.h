#pragma once
// Faster running and walking; later slower reloads, one health point less
// and half the magazine.
#include <string>

#include "player/upgrade.h"

namespace rf {

class SpeedUpgrade : public Upgrade {
  RF_UPGRADE(SpeedUpgrade)
 public:
  float changeRunSpeed_lvl1 = 5;
  float changeWalkSpeed_lvl1 = 20;
  float changeRunSpeed_lvl2 = 15;
  float changeWalkSpeed_lvl2 = 20;
  float changeReloadTime_lvl2 = 10;
  float changeRunSpeed_lvl3 = 20;
  float changeWalkSpeed_lvl3 = 30;
  int ChangeMaxHP_lvl3 = -1;
  float changeRunSpeed_lvl4 = 30;
  float changeWalkSpeed_lvl4 = 50;
  float changeMagazineSize_lvl4 = -50;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
  void UpgradeLevel_4(bool activate) override;
};

}  // namespace rf
