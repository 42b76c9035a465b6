/*
 * Runs an enemy that keeps its distance and attacks with beams in a fixed round of phases. Update
 * steers it and counts the charge down; once an attack has begun, each frame goes to StepAttack,
 * which poses the beams and body from phaseProgress, lets Advance move that on, and changes phase
 * when Advance returns true. OnEnable must have run first: it finds the child objects and fills
 * beams, beamZones and beamWait, which share one index per beam.
 */
#include "enemies/laser_phantom.h"

#include <cmath>

#include "enemies/attacker_phantom.h"
#include "enemies/danger_zone.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"

namespace rf {

void LaserPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  // Every duration may be 0 (that phase then lasts one frame) except the
  // charge, which would make the attacks follow each other without a pause.
  t("attackRadius", attackRadius, Range{0, 100})("chargeTime", chargeTime, Range{0.1, 600})(
      "warningDuration", warningDuration, Range{0, 60})("laserActivatingDuration", laserActivatingDuration,
                                                        Range{0, 60})("minLaserScale", minLaserScale, Range{0, 100})(
      "laserScaleChangeSpeed", laserScaleChangeSpeed, Range{0, 100})("lasersDuration", lasersDuration, Range{0, 600})(
      "laserRotateSpeedAnglePerSecond", laserRotateSpeedAnglePerSecond, Range{-3600, 3600})(
      "rotateBackToNormalDuration", rotateBackToNormalDuration, Range{0, 60})(
      "isLaserChargedInStart", isLaserChargedInStart)("body", body)("warningZones", warningZones)("lasers", lasers)(
      "laserActivatingSfx", laserActivatingSfx)("laserBeamSfx", laserBeamSfx)("beamDamage", beamDamage, Range{0, 1e6})(
      "beamHitInterval", beamHitInterval, Range{0.05, 60});
}

void LaserPhantom::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "body", body, problems);
  NeedChild(*this, "warningZones", warningZones, problems);
  for (const std::string& name : lasers) NeedChild(*this, "lasers", name, problems);
}

void LaserPhantom::OnEnable() {
  Init();
  GameObject& self = gameObject();
  bodyObject = body.empty() ? nullptr : self.Find(body);
  warningObject = warningZones.empty() ? nullptr : self.Find(warningZones);
  beams.clear();
  beamZones.clear();
  for (const std::string& name : lasers)
    if (GameObject* b = self.Find(name)) {
      // Both lists grow together, and a beam without a DangerZone still gets an entry, so an index
      // means the same beam in beams, beamZones and beamWait.
      beams.emplace_back(b);
      beamZones.emplace_back(b->GetComponent<DangerZone>());
    }
  beamWait.assign(beams.size(), 0);
  warnings.clear();
  if (GameObject* w = warningObject.get()) {
    std::vector<DangerZone*> found;
    w->GetComponentsInChildren<DangerZone>(found, true);
    for (DangerZone* z : found) warnings.emplace_back(z);
  }
  // The first beam speaks for all: ScaleBeams gives every beam one common scale, so beams laid out
  // at different scales come out alike.
  if (!beams.empty()) initialScale = beams.front()->localScale();
  ShowBeams(false);
  ShowWarnings(false);
  phase = Phase::Charging;
  laserCharged = isLaserChargedInStart;
  chargeLeft = chargeTime;
}

void LaserPhantom::ShowWarnings(bool on) {
  if (GameObject* w = warningObject.get()) w->SetActive(on);
  for (const Ref<DangerZone>& z : warnings)
    if (DangerZone* zone = z.get()) zone->active = on;
}

void LaserPhantom::ShowBeams(bool on) {
  for (const Ref<GameObject>& b : beams)
    if (GameObject* beam = b.get()) beam->SetActive(on);
  for (const Ref<DangerZone>& z : beamZones)
    if (DangerZone* zone = z.get()) zone->active = on;
}

void LaserPhantom::ScaleBeams(Vec2 scale) {
  for (const Ref<GameObject>& b : beams)
    if (GameObject* beam = b.get()) beam->SetLocalScale(scale);
}

void LaserPhantom::Update() {
  if (dead) return;
  GameObject* p = player.get();
  // Set before the phase is looked at, so the phantom goes on keeping its distance while it warns
  // and sweeps.
  if (p) SetNavMeshTarget(keep_distance::Target(gameObject().position(), p->position(), attackRadius));
  OnUpdate();
  float dt = Time::deltaTime();
  if (phase != Phase::Charging) {
    StepAttack(dt);
    return;
  }
  // A full charge is held while the player is missing or out of reach, and the attack begins on
  // the first frame that allows it.
  if (!laserCharged && (chargeLeft -= dt) <= 0) laserCharged = true;
  if (laserCharged && p && keep_distance::InRange(gameObject().position(), p->position(), attackRadius)) {
    laserCharged = false;
    StartLaserAttack();
  }
}

void LaserPhantom::StartLaserAttack() {
  PlaySFX(laserActivatingSfx);
  dontAllowChangeFacing = true;
  ShowBeams(false);
  ShowWarnings(true);
  phase = Phase::Warning;
  phaseProgress = 0;
}

// Moves progress by the frame's share of the duration: at 0.5 seconds, a 0.02 second frame adds
// 0.04, so the phase takes about 25 frames. A duration of 0 goes straight to 1 instead of dividing
// by zero. Progress is back at 0 when this returns true, ready for the next phase. Callers pose
// before they advance, so a pose at exactly 1 must be set by hand after it.
bool LaserPhantom::Advance(float dt, float duration) {
  phaseProgress = duration > 0 ? phaseProgress + dt / duration : 1;
  if (phaseProgress < 1) return false;
  phaseProgress = 0;
  return true;
}

// One frame of the attack: the phase's look for its t, then its t moves on.
void LaserPhantom::StepAttack(float dt) {
  // Only y goes to 0: the beams keep their x scale and open up from a line.
  const Vec2 thin{initialScale.x, 0};
  GameObject* turning = bodyObject.get();
  switch (phase) {
    case Phase::Charging:
      return;
    case Phase::Warning:
      if (!Advance(dt, warningDuration)) return;
      ShowWarnings(false);
      // Growing first scales the beams on the next frame, so without this they would show for one
      // frame at whatever scale they last had.
      ScaleBeams(thin);
      ShowBeams(true);
      PlaySFX(laserBeamSfx);
      phase = Phase::Growing;
      return;
    case Phase::Growing:
      ScaleBeams(Lerp(thin, initialScale, phaseProgress));
      if (!Advance(dt, laserActivatingDuration)) return;
      ScaleBeams(initialScale);
      // Drawn once per attack, so a sweep never changes direction midway.
      rotateMultyplier = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
      // Lets every beam hurt from the sweep's first frame, whatever wait the last attack left.
      beamWait.assign(beams.size(), 0);
      phase = Phase::Sweeping;
      return;
    case Phase::Sweeping: {
      // A triangle wave of game time: 0, 1, 0, ... every 2 / laserScaleChangeSpeed seconds.
      float wave = static_cast<float>(std::fmod(Time::time() * laserScaleChangeSpeed, 2.0));
      // A wave of 0 gives minLaserScale, 1 the rest scale and 1.5 the point halfway between. The
      // wave follows game time, not the phase, so a sweep may begin and end anywhere in the throb.
      ScaleBeams(minLaserScale + (initialScale - minLaserScale) * (1 - std::fabs(wave - 1)));
      if (turning)
        turning->SetLocalRotation(turning->localRotation() + dt * laserRotateSpeedAnglePerSecond * rotateMultyplier);
      HurtWithBeams(dt);
      if (!Advance(dt, lasersDuration)) return;
      // Shrinking starts from the scale the throb stopped at; starting from the rest scale would
      // make the beams jump.
      shrinkFrom = beams.empty() || !beams.front() ? initialScale : beams.front()->localScale();
      phase = Phase::Shrinking;
      return;
    }
    case Phase::Shrinking:
      ScaleBeams(Lerp(shrinkFrom, thin, phaseProgress));
      if (!Advance(dt, laserActivatingDuration)) return;
      ShowBeams(false);
      phase = Phase::RotatingBack;
      return;
    case Phase::RotatingBack:
      // Each frame covers a share of the angle still left, not of the whole turn: with 90 degrees
      // left and progress 0.1 the body turns 9, and the next frame works on 81. DeltaAngle takes
      // the short way round, so a body at 450 degrees turns back 90. The exact 0 is set once the
      // phase ends.
      if (turning)
        turning->SetLocalRotation(turning->localRotation() +
                                  keep_distance::DeltaAngle(turning->localRotation(), 0) * phaseProgress);
      if (!Advance(dt, rotateBackToNormalDuration)) return;
      if (turning) turning->SetLocalRotation(0);
      dontAllowChangeFacing = false;
      // The charge starts over only now, so the attack's length adds to it: by the default values
      // 2 + 0.5 + 10 + 0.5 + 2 = 15 seconds of attack and 10 of charge put about 25 seconds
      // between two starts.
      chargeLeft = chargeTime;
      phase = Phase::Charging;
      return;
  }
}

void LaserPhantom::HashState(StateHasher& h) const {
  Enemy::HashState(h);
  h.Add(static_cast<int>(phase));
  h.Add(phaseProgress);
  h.Add(chargeLeft);
  if (const GameObject* b = bodyObject.get()) h.Add(b->localRotation());
}

// Every beam's wait runs down whether or not it touches the player, and beams that overlap can
// each hurt in the same frame. With an interval of 1, standing in one beam costs beamDamage about
// once a second.
void LaserPhantom::HurtWithBeams(float dt) {
  GameObject* p = player.get();
  if (!p) return;
  Vec2 at = p->position();
  for (size_t i = 0; i < beamZones.size(); ++i) {
    beamWait[i] -= dt;
    DangerZone* zone = beamZones[i].get();
    if (beamWait[i] > 0 || !zone || !zone->Contains(at)) continue;
    PlayerLink::DamagePlayer(p, beamDamage);
    beamWait[i] = beamHitInterval;
  }
}

}  // namespace rf
