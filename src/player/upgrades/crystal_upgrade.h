#pragma once
// More crystal drops, fewer item drops.
#include <string>

#include "player/upgrade.h"

namespace rf {

class CrystalUpgrade : public Upgrade {
  RF_UPGRADE(CrystalUpgrade)
 public:
  float changeCrystallDropRate_lvl1 = 20;
  float changeCrystallDropRate_lvl2 = 40;
  float changeItemDropRate_lvl2 = -10;
  float changeCrystallDropRate_lvl3 = 40;
  float changeItemDropRate_lvl3 = -20;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
