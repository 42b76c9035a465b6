#pragma once
// The shotgun phantom: an attacker phantom whose charged shot is a fan.
// It keeps its distance and charges its ball like the attacker phantom;
// once charged and in range it fires `countOfProjectile` straight shots,
// `angleBetweenShots` degrees apart, spread evenly around the line to the
// player (three shots 20 degrees apart go at -20, 0 and +20 degrees). The
// fan is always of straight shots, whatever `projectileType` says.
#include "enemies/attacker_phantom.h"

namespace rf {

class ShotgunPhantom : public AttackerPhantom {
  RF_COMPONENT(ShotgunPhantom)
 public:
  int countOfProjectile = 3;
  float angleBetweenShots = 20;  // degrees

  void FireProjectile() override;
  void Tune(Tuner& t) override;
};

}  // namespace rf
