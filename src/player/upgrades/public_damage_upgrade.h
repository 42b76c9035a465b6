#pragma once
// The repeatable filler card: a little more damage every time.
#include <string>

#include "player/upgrade.h"

namespace rf {

class PublicDamageUpgrade : public Upgrade {
  RF_UPGRADE(PublicDamageUpgrade)
 public:
  float changeDamage = 10;

  void Tune(Tuner& t) override;
  void UpgradeLevel_1(bool activate) override;
};

}  // namespace rf
