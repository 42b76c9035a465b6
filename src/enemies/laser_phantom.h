#pragma once
// The laser phantom keeps its distance and, every `chargeTime` seconds,
// sweeps the arena with rotating beams.
//
// The attack, once charged and within `attackRadius` + 0.5 of the player:
//   1. Warning: the warning zones show where the beams will be, for
//      `warningDuration` seconds; each carries a DangerZone that is active
//      while it shows. Facing is frozen for the whole attack.
//   2. Growing: the beams appear and thicken from a line to their rest
//      scale over `laserActivatingDuration` seconds.
//   3. Sweeping: for `lasersDuration` seconds the body (and the beams on it)
//      turns at `laserRotateSpeedAnglePerSecond`, one way or the other at
//      even odds, while the beams throb between `minLaserScale` and their
//      rest scale.
//   4. Shrinking: the beams thin away over `laserActivatingDuration`.
//   5. Rotating back: the body turns back upright over
//      `rotateBackToNormalDuration`, facing is free again and the charge
//      starts over.
//
// How the beams hurt: only while sweeping, never while they warn, grow or
// shrink. A beam hurts the player when the player's centre lies within the
// beam's own DangerZone capsule (the line the beam covers, `radius` to each
// side), for `beamDamage`, and then that beam holds off for `beamHitInterval`
// seconds; each beam keeps its own wait. The beams' zones are active from
// growing to shrinking, so whoever keeps out of danger zones keeps out of
// the beams, and the warning zones lie exactly where the beams appear.
#include <cstdint>
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "enemies/enemy.h"

namespace rf {

class DangerZone;

class LaserPhantom : public Enemy {
  RF_COMPONENT(LaserPhantom)
 public:
  // ---- Tuning values.
  float attackRadius = 5;
  float chargeTime = 10;
  float warningDuration = 2;
  float laserActivatingDuration = 0.5f;
  Vec2 minLaserScale{0.95f, 1};
  float laserScaleChangeSpeed = 1;
  float lasersDuration = 10;
  float laserRotateSpeedAnglePerSecond = 45;
  float rotateBackToNormalDuration = 2;
  bool isLaserChargedInStart = false;
  std::string body = "Body";                   // child object that turns with the beams
  std::string warningZones = "Warning Zones";  // child object holding the warning zones
  std::vector<std::string> lasers;             // the beam objects (paths from the phantom)
  SoundClip laserActivatingSfx;                // with the warning
  SoundClip laserBeamSfx;                      // when the beams appear
  float beamDamage = 1;
  float beamHitInterval = 1;  // seconds a beam waits after hurting the player

  // ---- Run-time state.
  enum class Phase : std::uint8_t { Charging, Warning, Growing, Sweeping, Shrinking, RotatingBack };
  bool laserCharged = false;
  Vec2 initialScale{1, 1};  // the first beam's rest scale
  float rotateMultyplier = 1;
  Phase phase = Phase::Charging;
  float phaseProgress = 0;  // t of the attack's current phase
  float chargeLeft = 0;     // seconds until charged
  Vec2 shrinkFrom{1, 1};    // the beams' scale as they began to shrink
  Ref<GameObject> bodyObject, warningObject;
  std::vector<Ref<GameObject>> beams;
  std::vector<Ref<DangerZone>> beamZones, warnings;
  std::vector<float> beamWait;  // per beam: seconds until it may hurt again

  // Starts the attack at its warning.
  void StartLaserAttack();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void StepAttack(float dt);
  // Advances the phase's t by one frame; true when the phase is over.
  bool Advance(float dt, float duration);
  void ShowWarnings(bool on);
  void ShowBeams(bool on);
  void ScaleBeams(Vec2 scale);
  void HurtWithBeams(float dt);
};

}  // namespace rf
