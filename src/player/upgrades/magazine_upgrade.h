#pragma once
// Bigger magazines and longer overloads; slower reloads, a narrower
// active-reload window and slower movement.
#include "player/upgrade.h"

namespace rf {

class MagazineUpgrade : public Upgrade {
  RF_UPGRADE(MagazineUpgrade)
 public:
  MagazineUpgrade();
};

}  // namespace rf
