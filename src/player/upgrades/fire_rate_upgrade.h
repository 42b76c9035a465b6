#pragma once
// Faster fire; later slower reloads, shorter range and slower walking; the
// fourth level adds the heat-up power.
#include <string>

#include "player/upgrade.h"

namespace rf {

class FireRateUpgrade : public Upgrade {
  RF_UPGRADE(FireRateUpgrade)
 public:
  FireRateUpgrade();
  std::string heatUpPower = "Heat Up Power";

  void Tune(Tuner& t) override;
  // The heat-up power, then the level's changes.
  void UpgradeLevel_4(bool activate) override;

 private:
  void HeatUp(bool activate);
};

}  // namespace rf
