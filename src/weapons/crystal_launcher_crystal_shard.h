#pragma once
// The crystal launcher's sharp crystal: a shot that turns back into a crystal
// pickup wherever it ends.
#include "weapons/projectile.h"

namespace rf {

class CrystalLauncherCrystalShard : public Projectile {
  RF_COMPONENT(CrystalLauncherCrystalShard)
 public:
  void ReleaseProjectile() override;
};

}  // namespace rf
