#pragma once
// Longer range, faster shots and more knock-back for less damage; the last
// level adds piercing.
#include <string>

#include "player/upgrade.h"

namespace rf {

class RangeUpgrade : public Upgrade {
  RF_UPGRADE(RangeUpgrade)
 public:
  float changeRange_lvl1 = 20;
  float changeProjectileSpeed_lvl1 = 15;
  float changeKnockBackPower_lvl1 = 10;
  float changeRange_lvl2 = 30;
  float changeProjectileSpeed_lvl2 = 25;
  float changeKnockBackPower_lvl2 = 15;
  float changeDamage_lvl2 = -15;
  int changePiercing_lvl3 = 1;
  float changeDamage_lvl3 = -30;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
