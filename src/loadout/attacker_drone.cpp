/*
 * Keeps a bought drone beside the player and has it fire on enemies at a fixed rate until it is
 * dismissed. Start finds the player, sets the first damage and builds the shot pool, which needs
 * the muzzle that Awake looked up. From then on Update runs one of two modes: in service it counts
 * up to the next shot, searches, shoots and follows; once droneOff is set it only flies away.
 * Damage is worked out at level-ups rather than per shot, so Shoot just reads the stored value.
 */
#include "loadout/attacker_drone.h"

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
#include "player/player_level_manager.h"
#include "weapons/run_links.h"

namespace rf {

void AttackerDrone::Tune(Tuner& t) {
  t("moveSpeed", moveSpeed, Range{0, 100})("moveXOffsetPlayer", moveXOffsetPlayer, Range{-100, 100})(
      "moveYOffsetPlayer", moveYOffsetPlayer, Range{-100, 100});
  t("DronProjectilePrefab", DronProjectilePrefab)("bulletFirePos", bulletFirePos)("bateryIcon", bateryIcon)("body",
                                                                                                            body);
  t("fireRate", fireRate, Range{0.01, 6000})("bulletSpeed", bulletSpeed, Range{0, 1000})("shootRadius", shootRadius,
                                                                                         Range{0, 1000});
  t("bulletDamage", bulletDamage, Range{0, 1e6})("bulletDamageIncreasePerLevelPercent",
                                                 bulletDamageIncreasePerLevelPercent, Range{-100, 1000});
  t("bulletKnockBack", bulletKnockBack, Range{-1e5, 1e5})("explosive", explosive)("explosiveRadius", explosiveRadius,
                                                                                  Range{0, 1000});
  t("droneFallbackPosRadius", droneFallbackPosRadius, Range{0, 1000})("droneFallbackSpeed", droneFallbackSpeed,
                                                                      Range{0.01, 1000});
  t("hoverAmplitude", hoverAmplitude, Range{0, 10})("fireSound", fireSound);
}

void AttackerDrone::Awake() {
  firePos_ = gameObject().Find(bulletFirePos);
  // Without a muzzle child the drone itself serves as the muzzle, so Shoot can use firePos_
  // unchecked, but aiming then turns the whole drone.
  if (!firePos_) firePos_ = &gameObject();
  battery_ = gameObject().Find(bateryIcon);
  if (battery_) battery_->SetActive(false);
  body_ = gameObject().Find(body);
  // The rest position is kept because Hover gets it afresh each frame; reading the bobbing body's
  // current position instead would let the picture drift.
  if (body_) bodyRest_ = body_->localPosition();
  // The starting x gives drones made at different places different phases, so they need not bob in
  // step.
  phase_ = static_cast<float>(gameObject().position().x);
}

void AttackerDrone::Start() {
  player = scene().FindObjectOfType<Player>();
  levelManager = scene().FindObjectOfType<PlayerLevelManager>();
  // The callback captures this, so OnDestroy has to take it off again before the component is
  // gone.
  if (PlayerLevelManager* lm = levelManager.get()) lm->OnLevelUpEvent.Add(this, [this] { SetDamage(); });
  // The event only reports later level-ups, so the level the player already has is applied here.
  SetDamage();
  // The pool is told shots per second and seconds of flight: at 400 shots a minute and speed 4
  // that is 6.7 and 10 / 4 = 2.5. The 10 is the range Shoot gives each shot, so the two must
  // change together. A speed of 0 would divide by zero and passes 0 instead.
  ProjectilePool.Build(*this, DronProjectilePrefab, "drone \"" + gameObject().name() + "\" shots", fireRate / 60,
                       bulletSpeed > 0 ? 10 / bulletSpeed : 0);
}

void AttackerDrone::OnDestroy() {
  if (PlayerLevelManager* lm = levelManager.get()) lm->OnLevelUpEvent.RemoveAll(this);
  ProjectilePool.LetGo(scene());
}

void AttackerDrone::SetDamage() {
  // A scene without a level manager still gets a level through the run links.
  int level = levelManager ? levelManager->GetPlayerLevel() : links::PlayerLevel(scene());
  // Grows in a straight line from the base value, without compounding: base 2 at 10 percent and
  // level 5 gives 2 * (1 + 0.1 * 5) = 3.
  currentDamge = bulletDamage * (1 + bulletDamageIncreasePerLevelPercent / 100 * static_cast<float>(level));
}

void AttackerDrone::Update() {
  if (body_) drone_motion::Hover(*body_, bodyRest_, hoverAmplitude, Time::time(), phase_);
  // The return below keeps a dismissed drone from shooting or being pulled back to the player.
  if (droneOff) {
    FlyOff();
    return;
  }
  fireTimer += Time::deltaTime();
  // At 400 shots a minute the interval is 60 / 400 = 0.15 s. The timer restarts even when no enemy
  // was found, so the search runs once per interval, not per frame, and an enemy that comes into
  // reach may wait up to one interval. Time past the interval is dropped, so long frames lower the
  // real rate.
  if (fireTimer >= 60 / fireRate) {
    FindNearestEnemy();
    if (nearestEnemy) Shoot();
    fireTimer = 0;
  }
  if (Player* p = player.get()) {
    currentMoveTarget = p->gameObject().position() + Vec2{moveXOffsetPlayer, moveYOffsetPlayer};
    gameObject().SetPosition(
        drone_motion::EaseToward(gameObject().position(), currentMoveTarget, Time::deltaTime(), moveSpeed));
  }
}

void AttackerDrone::FindNearestEnemy() {
  Vec2 here = gameObject().position();
  Physics::OverlapCircle(scene(), here, shootRadius, inRange_, Layers::QueryMask({layer_names::kEnemyHitbox}));
  // Cleared first, so an empty search leaves no target from the last one.
  nearestEnemy.Reset();
  float best = INFINITY;
  for (Collider* c : inRange_) {
    // The layer narrows the query and the tag then decides; a collider on that layer without the
    // tag is no target.
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    // Measured to the object's position, not to the collider's edge, so a large hitbox that only
    // reaches into the circle can be further off than shootRadius. On a tie the first one found
    // stays.
    float d = Distance(here, c->gameObject().position());
    if (d < best) {
      best = d;
      nearestEnemy = &c->gameObject();
    }
  }
}

void AttackerDrone::Shoot() {
  GameObject* target = nearestEnemy.get();
  if (!target) return;
  GameObject& muzzle = *firePos_;
  // The muzzle is turned before firing because the shot takes its direction from it, here with an
  // offset of 0 degrees.
  muzzle.SetRotation(drone_motion::AngleTo(muzzle.position(), target->position()));
  DroneShot shot{.speed = bulletSpeed,
                 .range = 10,
                 .damage = currentDamge,
                 .knockBack = bulletKnockBack,
                 .explosive = explosive,
                 .explosionRadius = explosiveRadius};
  ProjectilePool.Fire(muzzle, 0, shot);
  PlaySoundClip(fireSound);
}

void AttackerDrone::DeactivateDrone() {
  // A second dismissal would pick a new fly-off point in mid-flight, so it is ignored.
  if (droneOff) return;
  droneOff = true;
  if (battery_) battery_->SetActive(true);
  // The point is fixed at this moment and does not move with the player afterwards. With no player
  // left, the drone goes droneFallbackPosRadius to the right of where it is.
  if (Player* p = player.get())
    fallBackPoint = drone_motion::FallBackPoint(p->gameObject(), droneFallbackPosRadius);
  else
    fallBackPoint = gameObject().position() + Vec2{droneFallbackPosRadius, 0};
}

// Straight to the fall-back point; gone within 1 unit of it.
void AttackerDrone::FlyOff() {
  Vec2 here = gameObject().position();
  Vec2 to = fallBackPoint - here;
  float step = droneFallbackSpeed * Time::deltaTime();
  float left = to.Length();
  // The last step lands exactly on the point instead of overshooting. The same test covers a
  // distance of 0, which would otherwise divide by zero.
  gameObject().SetPosition(left <= step ? fallBackPoint : here + to * (step / left));
  // From 15 units away at speed 5, the drone covers 14 units and is gone after about 2.8 s.
  if (Distance(gameObject().position(), fallBackPoint) < 1) Destroy(&gameObject());
}

void AttackerDrone::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(fireTimer);
  h.Add(droneOff);
  h.Add(currentDamge);
}

}  // namespace rf
