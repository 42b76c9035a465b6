#pragma once
// A blade that cuts while it reloads: the reload spin sweeps the blade
// around the player, and every enemy hitbox the blade touches then takes
// the katana's spin damage and a push away from it, both scaled by the gun's
// upgrades. The blade ("Blade", found under the gun: a trigger collider, a
// trail and a KatanaBlade that hands its contacts here) is shown only while
// a reload runs, so nothing is cut outside the spin.
#include "weapons/weapon.h"

namespace rf {

class Collider;
class TrailRenderer;

class Katana : public Weapon {
  RF_COMPONENT(Katana)
 public:
  // ---- Tuning values.
  float initKatanaRotateDamage = 2;
  float initKatanaRotateKnockBackPower = 40;

  // ---- Run state.
  Ref<GameObject> katanaTrail;  // the blade with its trail
  Ref<TrailRenderer> trail;

  // A contact of the blade with another collider (from KatanaBlade).
  void OnBladeContact(Collider& other);
  void Tune(Tuner& t) override;
  void Awake() override;

 private:
  void HideBlade();
};

}  // namespace rf
