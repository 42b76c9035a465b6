#pragma once
// A gun that spins up: it starts at `minFireRate` shots a minute whenever it
// is taken out, and while it fires its rate climbs toward the gun's current
// fire rate at `spinUpSpeed` per second; when the trigger rests (the spread
// recovering) it falls back toward `minFireRate` at `spinDownSpeed`.
#include "weapons/weapon.h"

namespace rf {

class DeathMachine : public Weapon {
  RF_COMPONENT(DeathMachine)
 public:
  // ---- Tuning values.
  float spinUpSpeed = 150;    // shots per minute gained per second of firing
  float spinDownSpeed = 500;  // shots per minute lost per second of rest
  float minFireRate = 150;
  SoundClip startSpining, stopSpining;

  // ---- Run state.
  float fireRate = 0;  // the rate the delay between shots uses
  bool fireing = false;

  void SetFireRateDelay() override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;
};

}  // namespace rf
