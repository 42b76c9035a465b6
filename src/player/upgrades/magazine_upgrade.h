#pragma once
// Bigger magazines and longer overloads; slower reloads, a narrower
// active-reload window and slower movement.
#include <string>

#include "player/upgrade.h"

namespace rf {

class MagazineUpgrade : public Upgrade {
  RF_UPGRADE(MagazineUpgrade)
 public:
  float changeMagazineSize_lvl1 = 20;
  float changeMagazineSize_lvl2 = 30;
  float changeReloadTime_lvl2 = 20;
  float changeOverloadTime_lvl2 = 30;
  float changeMagazineSize_lvl3 = 100;
  float changeReloadTime_lvl3 = 30;
  float changeOverLoadZone_lvl3 = -10;
  float changeOverloadTime_lvl3 = 50;
  float changeRunSpeed_lvl3 = -25;
  float changeWalkSpeed_lvl3 = -25;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
