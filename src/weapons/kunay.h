#pragma once
// A knife thrower whose volley grows while the trigger is held: each shot
// adds `kunayPerCombo` knives to the next one, up to `maxCombo` times; the
// combo is dropped when the trigger rests (the spread recovering) or a
// reload starts. It stays while the gun is put away.
#include "weapons/weapon.h"

namespace rf {

class Kunay : public Weapon {
  RF_COMPONENT(Kunay)
 public:
  // ---- Tuning values.
  int kunayPerCombo = 2;
  int maxCombo = 3;

  // ---- Run state.
  int combo = 0;

  void Tune(Tuner& t) override;
  void Awake() override;
  void HashState(StateHasher& h) const override;

 private:
  void ComboUp();
  void ComboEnd();
};

}  // namespace rf
