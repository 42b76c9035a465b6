#pragma once
// The attacker phantom keeps its distance from the player and shoots.
//
// It walks to the point `attackRadius` from the player on its own side.
// Meanwhile it charges: its charge ball (a child object) grows from nothing
// to `projectileTargetScale` over `chargeTime` seconds, which is the
// warning that a shot is coming. Once charged and within `attackRadius` +
// 0.5 of the player it fires a single shot from the ball at the player (a
// straight shot for `projectileType` 0, a homing one for 1), the ball
// shrinks to nothing and the charge starts again. A charged phantom out of
// range keeps its shot until it comes in range.
//
// FireProjectile is overridable: the shotgun phantom fires a fan instead.
#include <string>

#include "common/sound_clip.h"
#include "enemies/enemy.h"
#include "enemies/keep_distance.h"

namespace rf {

class EnemyProjectilePools;

// What the keep-distance shooters share.

class AttackerPhantom : public Enemy {
  RF_COMPONENT(AttackerPhantom)
 public:
  // ---- Tuning values.
  float attackRadius = 4;
  std::string chargeBall = "Charge Ball";  // child object that grows while charging
  float chargeTime = 3;                    // seconds from an empty ball to a charged one
  Vec2 projectileTargetScale{1, 1};        // the ball's scale when charged
  int projectileType = 0;                  // 0: straight shot, 1: homing (tracer) shot
  float projSpeed = 5;
  float projLifeTime = 5;
  float projDamage = 0.5f;
  SoundClip fireSfx;  // played with each shot

  // ---- Run-time state.
  bool projectileCharged = false;
  float chargeProgress = 0;  // t of the charge: 0 empty, 1 charged
  Ref<GameObject> ball;
  Ref<EnemyProjectilePools> projectilePools;

  // Fires at the player and starts the charge again.
  virtual void FireProjectile();
  // The ball empty and the charge running from the start.
  void RestartCharge();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 protected:
  // Where shots start: the ball, or the phantom itself without one.
  Vec2 FirePosition() const;
  // One shot from the straight (or, with `tracer`, the homing) pool, at the
  // ball, set up toward `direction`; false when the pool gives none.
  bool Shoot(bool tracer, Vec2 direction);

 private:
  void StepCharge();
};

}  // namespace rf
