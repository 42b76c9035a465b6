/*
 * Moves, hovers and fires a drone that follows the player. Awake finds the child objects,
 * subscribes to the player and the level manager and builds the shot pool; Start retries the
 * subscriptions and sets the first damage. After that the event handlers write shoot, isDead, the
 * rotation and currentDamage, which Update and Fire work from. OnDestroy removes the subscriptions
 * and lets the pool go.
 */
#include "loadout/mini_drone.h"

#include "loadout/drone_motion.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/run_links.h"

namespace rf {

void MiniDrone::Tune(Tuner& t) {
  t("moveSpeed", moveSpeed, Range{0, 100})("firePos", firePos)("bulletPrefab", bulletPrefab)("body", body);
  t("initDamage", initDamage, Range{0, 1e6})("fireRate", fireRate, Range{0.01, 6000})("range", range, Range{0, 1000});
  t("bulletSpeed", bulletSpeed, Range{0, 1000})("knockbackPower", knockbackPower, Range{-1e5, 1e5})(
      "maxMissDegree", maxMissDegree, Range{0, 180});
  t("piercing", piercing, Range{0, 1000})("bulletSize", bulletSize, Range{0.01, 100})(
      "damagePerLevelPercent", damagePerLevelPercent, Range{-100, 1000});
  t("hoverAmplitude", hoverAmplitude, Range{0, 10})("fireSfx", fireSfx)("targetOffset", targetOffset, Range{-100, 100});
}

// Made: finds the player and the level manager and listens to them.
void MiniDrone::Awake() {
  muzzle_ = gameObject().Find(firePos);
  // Fire dereferences muzzle_ unchecked, so without a firePos child the root stands in.
  if (!muzzle_) muzzle_ = &gameObject();
  body_ = gameObject().Find(body);
  if (body_) bodyRest_ = body_->localPosition();
  phase_ = static_cast<float>(gameObject().position().y) + 0.9f;
  Listen();
  // The defaults give 500 / 60, about 8.3 shots a second, and a flight of 500 / 10 = 50 s; a zero
  // bulletSpeed passes 0 instead of dividing by it.
  ProjectilePool.Build(*this, bulletPrefab, "drone \"" + gameObject().name() + "\" shots", fireRate / 60,
                       bulletSpeed > 0 ? range / bulletSpeed : 0);
}

// Each of the player and the level manager is looked for until found, and
// listened to once.
void MiniDrone::Listen() {
  if (!player) {
    player = scene().FindObjectOfType<Player>();
    if (Player* p = player.get()) {
      // The events only bring later changes, so the present state is copied first; otherwise a
      // drone made while the player is shooting would wait for the next event.
      shoot = p->IsShooting();
      isDead = p->dead;
      p->OnChangeShootingAngle.Add(this, [this](float angle) {
        if (!isDead) gameObject().SetRotation(angle);
      });
      p->OnCheckShootPermissions.Add(this, [this](bool allowed) { shoot = allowed; });
      p->OnPlayerDeath.Add(this, [this] { isDead = true; });
    }
  }
  if (!levelManager) {
    levelManager = scene().FindObjectOfType<PlayerLevelManager>();
    if (PlayerLevelManager* lm = levelManager.get()) lm->OnLevelUpEvent.Add(this, [this] { SetDamage(); });
  }
}

// A drone made together with the player (in one template) finds it only now.
void MiniDrone::Start() {
  Listen();
  SetDamage();
}

void MiniDrone::OnDestroy() {
  if (Player* p = player.get()) {
    // The handlers capture this, so they must be gone before the drone is.
    p->OnChangeShootingAngle.RemoveAll(this);
    p->OnCheckShootPermissions.RemoveAll(this);
    p->OnPlayerDeath.RemoveAll(this);
  }
  if (PlayerLevelManager* lm = levelManager.get()) lm->OnLevelUpEvent.RemoveAll(this);
  ProjectilePool.LetGo(scene());
}

void MiniDrone::SetDamage() {
  int level = levelManager ? levelManager->GetPlayerLevel() : links::PlayerLevel(scene());
  // Worked out from initDamage each time, so level-ups don't compound: 1 at 5 percent and level 4
  // gives 1 x (1 + 0.05 x 4) = 1.2.
  currentDamage = initDamage * (1 + damagePerLevelPercent / 100 * static_cast<float>(level));
}

void MiniDrone::Update() {
  if (isDead) return;
  if (body_) drone_motion::Hover(*body_, bodyRest_, hoverAmplitude, Time::time(), phase_);
  if (shoot) {
    fireTimer += Time::deltaTime();
    // At 500 shots a minute the wait is 60 / 500 = 0.12 s. The timer restarts from zero, so a
    // frame fires at most once, and it stands still while shoot is false.
    if (fireTimer > 60 / fireRate) {
      Fire();
      fireTimer = 0;
    }
  }
  if (Player* p = player.get()) {
    currentMoveTarget = p->gameObject().position() + targetOffset;
    gameObject().SetPosition(
        drone_motion::EaseToward(gameObject().position(), currentMoveTarget, Time::deltaTime(), moveSpeed));
  }
}

void MiniDrone::Fire() {
  float miss = Random::Range(-maxMissDegree, maxMissDegree);
  DroneShot shot{.speed = bulletSpeed,
                 .range = range,
                 .damage = currentDamage,
                 .piercing = piercing,
                 .knockBack = knockbackPower,
                 .size = bulletSize};
  ProjectilePool.Fire(*muzzle_, miss, shot);
  PlaySoundClip(fireSfx);
}

void MiniDrone::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(gameObject().rotation());
  h.Add(fireTimer);
  h.Add(shoot);
  h.Add(isDead);
}

}  // namespace rf
