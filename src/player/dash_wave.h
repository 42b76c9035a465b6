#pragma once
// The dash wave (added to the player by the dash upgrade): at the end of
// every dash the enemies around the player are pushed back (harder near the
// centre, not at all at the edge) and take a share of the current gun's damage.
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Player;
class Weapon;

class DashWave : public Component {
  RF_COMPONENT(DashWave)
 public:
  // Tuning values.
  float initWaveKnockBackRadius = 5;
  float initWaveKnockBackPower = 500;
  float initWavePercentDamage = 50;  // percent of the current gun's damage
  std::string BlastWave;             // template of the wave effect ("" = none)
  SoundClip waveSound;

  // State.
  float currentWaveKnockBackRadius = 0;
  float currentWaveKnockBackPower = 0;
  float currentWavePercentDamage = 0;
  Ref<Player> player;
  Ref<Weapon> weapon;  // the current gun

  // Copies radius, power, percent damage, effect and sound from `wave`, then starts.
  void Setup(const DashWave& wave);
  // Finds the player and its gun and listens to the end of every dash and to gun changes.
  void OnStart();
  void OnDashComplete();
  void OnWeaponChange();

  void Tune(Tuner& t) override;
  void HashState(StateHasher& h) const override;
};

}  // namespace rf
