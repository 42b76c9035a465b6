#pragma once
// Tighter spread and less recoil; later slower fire and running, then a
// double-damage chance.
#include <string>

#include "player/upgrade.h"

namespace rf {

class AccuracyUpgrade : public Upgrade {
  RF_UPGRADE(AccuracyUpgrade)
 public:
  float changeMissDegree_lvl1 = -30;
  float changeRecoil_lvl1 = -20;
  float changeMissDegree_lvl2 = -40;
  float changeRecoil_lvl2 = -30;
  float changeFireRate_lvl2 = -15;
  float changeRunSpeed_lvl2 = -5;
  float changeDubbleDamageChance_lvl3 = 15;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
