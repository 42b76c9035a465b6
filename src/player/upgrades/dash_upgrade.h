#pragma once
// A faster dash recharge and a longer dash, slower movement; the third level
// adds the dash wave.
#include <string>

#include "player/upgrade.h"

namespace rf {

class DashUpgrade : public Upgrade {
  RF_UPGRADE(DashUpgrade)
 public:
  DashUpgrade();
  std::string dashWaveCode = "Dash Wave";

  void Tune(Tuner& t) override;
  void UpgradeLevel_3(bool activate) override;

 private:
  void Wave(bool activate);
};

}  // namespace rf
