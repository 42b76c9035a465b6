/*
 * Guards the player by shooting down enemy projectiles that come within the drone's reach. Each
 * update moves the drone first, then, if it is ready, looks for a shot and answers with a fan of
 * bullets, after which a timed call makes it ready again. Dismissal only changes where Move
 * steers: the drone goes on defending until it reaches its fall-back point and is destroyed.
 */
#include "loadout/defender_drone.h"

#include <cmath>

#include "common/tags.h"
#include "loadout/drone_motion.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/enemy_targets.h"

namespace rf {

void DefenderDrone::Tune(Tuner& t) {
  t("moveSpeed", moveSpeed, Range{0, 100})("posToPlayer", posToPlayer, Range{-100, 100})("fireRate", fireRate,
                                                                                         Range{0.01, 6000});
  t("defendRange", defendRange, Range{0, 1000})("droneProjectile", droneProjectile)("firePos", firePos);
  t("bulletSpeed", bulletSpeed, Range{0, 1000})("bulletRange", bulletRange, Range{0, 1000})(
      "bulletPerShot", bulletPerShot, Range{1, 100})("degreeBetweenShots", degreeBetweenShots, Range{-360, 360});
  t("batteryIcon", batteryIcon)("body", body)("droneFallBackRadius", droneFallBackRadius, Range{0, 1000});
  t("hoverAmplitude", hoverAmplitude, Range{0, 10})("fireSound", fireSound);
}

void DefenderDrone::Awake() {
  // Lets Update schedule the reload by name.
  BindOperation("ReadyFire", [this] { ReadyFire(); });
  muzzle_ = gameObject().Find(firePos);
  // The drone stands in for a missing muzzle child, so Shoot needs no check, though aiming then
  // turns the whole drone.
  if (!muzzle_) muzzle_ = &gameObject();
  battery_ = gameObject().Find(batteryIcon);
  if (battery_) battery_->SetActive(false);
  body_ = gameObject().Find(body);
  if (body_) bodyRest_ = body_->localPosition();
  phase_ = static_cast<float>(gameObject().position().y) + 1.7f;
}

void DefenderDrone::Start() {
  readyToFire = true;
  player = scene().FindObjectOfType<Player>();
  // Every bullet of a fan counts: at 120 salvos a minute with 3 bullets each, the pool is told 120
  // / 60 * 3 = 6 per second. The last value is a bullet's flight time in seconds, or 0 at speed 0,
  // where the division has no result.
  ProjectilePool.Build(*this, droneProjectile, "drone \"" + gameObject().name() + "\" shots",
                       fireRate / 60 * static_cast<float>(bulletPerShot),
                       bulletSpeed > 0 ? bulletRange / bulletSpeed : 0);
}

void DefenderDrone::OnDestroy() { ProjectilePool.LetGo(scene()); }

void DefenderDrone::Update() {
  if (body_) drone_motion::Hover(*body_, bodyRest_, hoverAmplitude, Time::time(), phase_);
  // False means the drone has just been destroyed, so nothing more may be done this frame.
  if (!Move()) return;
  if (!readyToFire) return;
  FindNearestProjectile();
  if (!nearestProjectile) return;
  // Readiness is spent only when a target was found, so after a quiet spell the drone answers a
  // shot in the same frame it comes into reach. At 120 salvos a minute the next one is 60 / 120 =
  // 0.5 s away.
  readyToFire = false;
  Shoot();
  Invoke("ReadyFire", 60 / fireRate);
}

// Moves toward the fall-back point once dismissed, otherwise toward the player's side, and returns
// false only when it has destroyed the drone. With the player gone, a drone in service stays where
// it is.
bool DefenderDrone::Move() {
  Vec2 here = gameObject().position();
  if (runOut) {
    gameObject().SetPosition(drone_motion::EaseToward(here, droneFallBackPos, Time::deltaTime(), 1));
    // Within half a unit counts as arrived, so the drone need not hit the point exactly.
    if (Distance(gameObject().position(), droneFallBackPos) < 0.5f) {
      Destroy(&gameObject());
      return false;
    }
    return true;
  }
  if (Player* p = player.get())
    gameObject().SetPosition(
        drone_motion::EaseToward(here, p->gameObject().position() + posToPlayer, Time::deltaTime(), moveSpeed));
  return true;
}

void DefenderDrone::FindNearestProjectile() {
  Vec2 here = gameObject().position();
  Physics::OverlapCircle(scene(), here, defendRange, inRange_, Layers::QueryMask({layer_names::kEnemyProjectiles}));
  nearestProjectile.Reset();
  Player* p = player.get();
  // Reach is measured from the drone but urgency from the player: of two shots in reach, one 1
  // unit from the player is chosen over one 3 units away, even if the second is closer to the
  // drone. Without a player the drone guards its own position.
  Vec2 guarded = p ? p->gameObject().position() : here;
  float best = INFINITY;
  for (Collider* c : inRange_) {
    GameObject& o = c->gameObject();
    // The shot component may sit on a parent of the collider; a collider with none above it is
    // skipped.
    if (!o.GetComponentInParent<IEnemyShot>()) continue;
    // Only shots whose centre is within reach: a shot touching the edge of
    // the circle from further out is not yet a threat the drone can meet.
    if (Distance(here, o.position()) > defendRange) continue;
    float d = Distance(guarded, o.position());
    if (d < best) {
      best = d;
      nearestProjectile = &o;
    }
  }
}

void DefenderDrone::Shoot() {
  GameObject* target = nearestProjectile.get();
  if (!target) return;
  GameObject& muzzle = *muzzle_;
  muzzle.SetRotation(drone_motion::AngleTo(muzzle.position(), target->position()));
  DroneShot shot{.speed = bulletSpeed, .range = bulletRange, .antiProjectile = true};
  // Half the fan's width, taken off each angle to centre the fan on the target: 3 bullets 10
  // degrees apart go out at -10, 0 and 10, 2 bullets at -5 and 5, and a single one straight ahead.
  float first = degreeBetweenShots * static_cast<float>(bulletPerShot - 1) / 2;
  for (int i = 0; i < bulletPerShot; ++i)
    ProjectilePool.Fire(muzzle, degreeBetweenShots * static_cast<float>(i) - first, shot);
  PlaySoundClip(fireSound);
}

void DefenderDrone::DeactivateDrone() {
  // Keeps the first fall-back point if the drone is dismissed twice.
  if (runOut) return;
  runOut = true;
  if (battery_) battery_->SetActive(true);
  if (Player* p = player.get())
    droneFallBackPos = drone_motion::FallBackPoint(p->gameObject(), droneFallBackRadius);
  else
    droneFallBackPos = gameObject().position() + Vec2{droneFallBackRadius, 0};
}

void DefenderDrone::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(readyToFire);
  h.Add(runOut);
}

}  // namespace rf
