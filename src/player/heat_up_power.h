#pragma once
// The heat-up power (added to the player by the fire-rate upgrade): every
// shot fired in a row raises the damage of every carried gun by a step of
// `increaseDamagePerComboPercent` % of its initial damage, up to `maxCombo`
// steps; when the firing stops (a gun's spread recovers) the bonus is taken
// away again.
//
// Taking the bonus away restores each gun's damage to exactly what it was
// before the run of shots (keeping whatever else changed it meanwhile), so
// the 3-decimal rounding of each step never lets damage drift upward over
// many fire-and-recover cycles.
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Player;
class Weapon;

class HeatUpPower : public Component {
  RF_COMPONENT(HeatUpPower)
 public:
  // Tuning values.
  float increaseDamagePerComboPercent = 5;
  float maxCombo = 10;

  // State.
  int currentComboBullet = 0;
  Ref<Player> player;
  std::vector<Ref<Weapon>> weapons;

  // Copies the step from `power` (the combo limit stays this one's), then starts.
  void Setup(const HeatUpPower& power);
  // Finds the player and its guns and listens to their shots.
  void OnStart();
  void OnFireBullet();
  void OnStopFireing();

  void Tune(Tuner& t) override;
  void HashState(StateHasher& h) const override;

 private:
  // Per gun: its damage before the first step of this run of shots, right
  // after the last step, and what other changes added in between.
  struct Combo {
    float before = 0, after = 0, others = 0;
  };
  std::vector<Combo> combo_;
};

}  // namespace rf
