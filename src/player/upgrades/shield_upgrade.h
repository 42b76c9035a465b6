#pragma once
// The shield: a copy of `shieldPrefab` under the player that absorbs one hit
// and recharges; later levels recharge it faster, make its break blast and
// freeze the enemies around, and let it buff the player while it is up.
#include <string>

#include "platform/handle.h"
#include "player/upgrade.h"

namespace rf {

class ShieldManager;

class ShieldUpgrade : public Upgrade {
  RF_UPGRADE(ShieldUpgrade)
 public:
  std::string shieldPrefab = "Shield";
  float initialChargeDuration_lvl1 = 30;
  float changeChargeDurationSecond_lvl2 = -10;  // seconds

  void Tune(Tuner& t) override;
  void InIt() override;
  void UpgradeLevel_1(bool activate) override;
  void UpgradeLevel_2(bool activate) override;
  void UpgradeLevel_3(bool activate) override;
  void UpgradeLevel_4(bool activate) override;

  ShieldManager* shield() const { return shield_.get(); }

 private:
  Ref<ShieldManager> shield_;
};

}  // namespace rf
