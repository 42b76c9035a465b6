/*
 * Drops a fireball onto a marked spot and leaves fire there. OnEnable resets the ball and
 * schedules SetMoveCondition by the name Awake bound; that sets move, which lets Update lower the
 * ball until Land places the effects and recycles the mark. The fall is only a change of the
 * ball's local height, with no physics involved.
 */
#include "bosses/ground_mark_fire.h"

#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void GroundMarkFire::Tune(Tuner& t) {
  // The lower bound on speed keeps the ball falling, so the mark does end.
  t("projectile", projectile)("yPosSpawn", yPosSpawn, Range{0, 100})("speed", speed, Range{0.01, 100})(
      "projectileDelay", projectileDelay, Range{0, 60})("fireAreaPrefab", fireAreaPrefab)("explosiveVfx", explosiveVfx)(
      "explosionSound", explosionSound)("explosionShake_Strength", explosionShake_Strength, Range{0, 10})(
      "explosionShake_Duration", explosionShake_Duration, Range{0, 10});
}

void GroundMarkFire::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "projectile", projectile, problems);
}

void GroundMarkFire::Awake() {
  BindOperation("SetMoveCondition", [this] { SetMoveCondition(); });
  fireball_ = projectile.empty() ? nullptr : gameObject().Find(projectile);
}

// A recycled mark still has its ball at ground level from the last landing, so height and flag are
// reset on each enable.
void GroundMarkFire::OnEnable() {
  if (GameObject* ball = fireball_.get()) {
    ball->SetActive(false);
    ball->SetLocalPosition({0, yPosSpawn});
  }
  move = false;
  if (auto* zone = GetComponentInChildren<DangerZone>(true)) zone->active = true;
  Invoke("SetMoveCondition", projectileDelay);
}

void GroundMarkFire::SetMoveCondition() {
  if (GameObject* ball = fireball_.get()) ball->SetActive(true);
  move = true;
}

void GroundMarkFire::Update() {
  if (!move) return;
  GameObject* ball = fireball_.get();
  // Without a ball the mark lands in the first update after the delay.
  if (!ball) {
    Land();
    return;
  }
  Vec2 p = ball->localPosition();
  p.y -= speed * Time::deltaTime();
  // Height 0 is the mark itself; a ball at height 6 with speed 3 gets there in 2 seconds.
  if (p.y <= 0) {
    ball->SetLocalPosition({p.x, 0});
    Land();
    return;
  }
  ball->SetLocalPosition(p);
}

void GroundMarkFire::Land() {
  move = false;
  Scene& s = scene();
  Vec2 at = gameObject().position();
  CopyPools& pools = CopyPoolsOf(s);
  if (!fireAreaPrefab.empty()) pools.Take(fireAreaPrefab, at);
  if (!explosiveVfx.empty()) pools.Take(explosiveVfx, at);
  PlaySoundClip(explosionSound);
  links::CameraShake(s, explosionShake_Strength, explosionShake_Duration);
  if (GameObject* ball = fireball_.get()) ball->SetActive(false);
  if (auto* zone = GetComponentInChildren<DangerZone>(true)) zone->active = false;
  Recycle(&gameObject());
}

}  // namespace rf
