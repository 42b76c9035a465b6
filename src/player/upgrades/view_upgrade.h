#pragma once
// A wider view and a longer dash; a narrower active-reload window.
#include "player/upgrade.h"

namespace rf {

class ViewUpgrade : public Upgrade {
  RF_UPGRADE(ViewUpgrade)
 public:
  ViewUpgrade();
};

}  // namespace rf
