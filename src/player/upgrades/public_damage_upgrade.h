#pragma once
// The repeatable filler card: a little more damage every time.
#include "player/upgrade.h"

namespace rf {

class PublicDamageUpgrade : public Upgrade {
  RF_UPGRADE(PublicDamageUpgrade)
 public:
  PublicDamageUpgrade();
};

}  // namespace rf
