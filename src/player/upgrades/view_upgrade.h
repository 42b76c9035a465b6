#pragma once
// A wider view and a longer dash; a narrower active-reload window.
#include <string>

#include "player/upgrade.h"

namespace rf {

class ViewUpgrade : public Upgrade {
  RF_UPGRADE(ViewUpgrade)
 public:
  float changeViewDistance_lvl1 = 20;
  float changeViewDistance_lvl2 = 10;
  float changeDashDistance_lvl2 = 15;
  float changeViewDistance_lvl3 = 20;
  float changeOverLoadArea_lvl3 = -10;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
};

}  // namespace rf
