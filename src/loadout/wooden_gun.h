#pragma once
// The wooden gun: while it is held every carried gun hits harder, fires
// faster, strays and kicks less, reaches further and shoots faster
// projectiles. Guns switched to later have it too (every gun is changed at
// once).
#include <vector>

#include "common/memoricall.h"
#include "loadout/held_change.h"
#include "platform/handle.h"

namespace rf {

class Weapon;

class WoodenGun : public Memoricall {
 public:
  // ---- Tuning values.
  float changeDamagePercent = 15;
  float changeFireRatePercent = 15;
  float changeAccuracyPercent = 20;  // taken off the normal miss degree
  float changeRecoilPercent = -20;
  float changeRangePercent = 30;
  float changeBulletSpeedPercent = 20;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  bool applied() const { return applied_; }

 private:
  // What this changed on one gun: damage, fire rate, normal and largest miss
  // degree, recoil, range, projectile speed.
  struct GunChange {
    Ref<Weapon> gun;
    HeldChange<7> change;
  };
  std::vector<GunChange> guns_;
  bool applied_ = false;
};

}  // namespace rf
