#pragma once
// The cluster phantom keeps its distance and lobs a cluster shot, which
// bursts into a ring of straight shots at the end of its flight.
//
// Its charge is a little show in two parts. First it raises its arms: over
// `startAnimeDuration` seconds each hand turns from its initial to its
// target rotation. Then, over `chargeTime` seconds, the charge ball grows
// from nothing to `projectileTargetScale` while the hands come back down to
// their initial rotations. Charged and within `attackRadius` + 0.5 of the
// player, it fires the cluster shot from the ball at the player, the ball
// empties and the show starts again. A charged phantom out of range waits.
#include <cstdint>
#include <string>

#include "common/sound_clip.h"
#include "enemies/enemy.h"

namespace rf {

class EnemyProjectilePools;

class ClusterPhantom : public Enemy {
  RF_COMPONENT(ClusterPhantom)
 public:
  // ---- Tuning values.
  float attackRadius = 4;
  std::string chargeBall = "Charge Ball";  // child object that grows while charging
  float chargeTime = 3;
  Vec2 projectileTargetScale{1, 1};
  std::string rightHand = "Right Hand", leftHand = "Left Hand";  // child objects
  float initRightHandRotation = 0, targetRightHandRotation = 0;  // local rotations, degrees
  float initLeftHandRotation = 0, targetLeftHandRotation = 0;
  float startAnimeDuration = 0.5f;  // seconds the arms take to rise
  float projSpeed = 5;
  float projLifeTime = 5;
  float projDamage = 0.5f;
  SoundClip fireSfx;

  // ---- Run-time state.
  enum class ChargeStep : std::uint8_t { RaisingArms, Charging, Charged };
  bool projectileCharged = false;
  ChargeStep chargeStep = ChargeStep::RaisingArms;
  float chargeProgress = 0;  // t of the current step
  Ref<GameObject> ball, right, left;
  Ref<EnemyProjectilePools> projectilePools;

  void FireProjectile();
  void RestartCharge();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void StepCharge();
  void SetHands(float t);  // 0: initial rotations, 1: target rotations
};

}  // namespace rf
