#pragma once
// The teleporter phantom: chases the player, and while its teleport is
// charged it dodges the next hit (damage and knock-back alike) by jumping
// to one of 20 evenly spaced points on a circle around the player. It is
// then open to hits until the teleport charges again.
#include <string>

#include "enemies/enemy.h"

namespace rf {

class TeleporterPhantom : public Enemy {
  RF_COMPONENT(TeleporterPhantom)
 public:
  // Tuning values.
  float teleportRadius = 5;
  float teleportChargeDuration = 10;
  std::string teleportVfx;  // template ("" = none)
  SoundClip teleportSfx;

  // State.
  bool teleportCharged = true;

  void Teleport();

  void GetDamage(float dmg, DamageType damageType = DamageType::normal) override;
  void GetKnockBack(float knockBackPower, Vec2 knockBackDirection) override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;

 private:
  long long teleportFrame_ = -1;  // the frame of the last teleport: pushes in it are dodged too
};

}  // namespace rf
