#pragma once
// More damage per shot, bigger shots; later wider spread, shorter range and
// slower fire; the last level makes every shot incendiary.
#include <string>

#include "player/upgrade.h"

namespace rf {

class DamageUpgrade : public Upgrade {
  RF_UPGRADE(DamageUpgrade)
 public:
  float changeDamage_lvl1 = 30;
  float changeDamage_lvl2 = 20;
  float changeProjectileSize_lvl2 = 25;
  float changeDamage_lvl3 = 40;
  float changeMissDegree_lvl3 = 20;
  float changeRecoil_lvl3 = 20;
  float changeEffectiveRange_lvl3 = -20;
  float changeDamage_lvl4 = 30;
  float changeProjectileSize_lvl4 = 10;
  float changeFireRate_lvl4 = -15;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
  void UpgradeLevel_4(bool activate) override;
  void UpgradeLevel_5(bool activate) override;
};

}  // namespace rf
