/*
 * Flies a pooled shell along an arc fixed at launch and bursts it at the end. Launch must follow
 * each taking from the pool, since OnEnable leaves the shell idle. Update then moves it by the
 * share of the flight done and calls OnHit on arrival, with a timed call as the second way there.
 * The landing mark is a separate pooled object which the shell owns and must give back on every
 * way out.
 */
#include "loadout/attacker_rose_projectile.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "loadout/summon_blast.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void AttackerRoseProjectile::Tune(Tuner& t) {
  t("initBlastDamage", initBlastDamage, Range{0, 1e5})("projectileBlastRadius", projectileBlastRadius, Range{0, 100})(
      "damagePerLevelPercent", damagePerLevelPercent, Range{-100, 1000})(
      "explosionKnockbackPower", explosionKnockbackPower, Range{-1e5, 1e5})("explosionVfx", explosionVfx)(
      "targetMarkPrefab", targetMarkPrefab)("explosionSfx", explosionSfx)(
      "explosionShake_Strength", explosionShake_Strength, Range{0, 10})("explosionShake_Duration",
                                                                        explosionShake_Duration, Range{0, 10})(
      "flightDuration", flightDuration, Range{0, 600})("arcHeight", arcHeight, Range{-100, 100})(
      "spinSpeed", spinSpeed, Range{-36000, 36000})("spriteRenderer", spriteRenderer);
}

void AttackerRoseProjectile::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "spriteRenderer", spriteRenderer, problems);
}

void AttackerRoseProjectile::Awake() {
  // Gives the name used by Invoke in Launch something to call.
  BindOperation("OnHit", [this] { OnHit(); });
}

// Taken again from its pool: waits for its launch.
void AttackerRoseProjectile::OnEnable() {
  isFlying = false;
  elapsedTime = 0;
}

// The mark is not part of the shell, so it would stay on the ground if the shell were switched off
// in flight.
void AttackerRoseProjectile::OnDisable() { RemoveMark(); }

void AttackerRoseProjectile::Launch(Vec2 start, Vec2 target, float duration, float height) {
  startPos = start;
  targetPos = target;
  // The launcher's time and height replace the tuned ones; a rose passes its own, 1 s and 3 units
  // by default.
  flightDuration = duration;
  arcHeight = height;
  elapsedTime = 0;
  isFlying = true;
  gameObject().SetPosition(start);
  // This also caps the flight: a duration above 5 s ends in a burst wherever the shell is by then.
  Invoke("OnHit", 5);
  // A shell launched again before landing gives back its old mark before the handle is
  // overwritten.
  RemoveMark();
  if (!targetMarkPrefab.empty()) {
    GameObject* mark = CopyPoolsOf(scene()).Take(targetMarkPrefab, target);
    Vec2 s = mark->localScale();
    mark->SetLocalScale({s.x * projectileBlastRadius, s.y * projectileBlastRadius});
    mark_ = mark;
    markFill_ = mark->Find("Fill");
    if (GameObject* fill = markFill_.get()) fill->SetLocalScale({0, 0});
  }
}

void AttackerRoseProjectile::Update() {
  if (!isFlying) return;
  float dt = Time::deltaTime();
  if (GameObject* s = gameObject().Find(spriteRenderer)) s->SetLocalRotation(s->localRotation() + spinSpeed * dt);
  elapsedTime += dt;
  // A duration of 0 counts as already landed, which avoids the division and bursts the shell on
  // its first update.
  float c = flightDuration > 0 ? std::clamp(elapsedTime / flightDuration, 0.0f, 1.0f) : 1.0f;
  // The added height is 0 at both ends and peaks halfway: with arcHeight 3 it is 4 * 3 * 0.25 *
  // 0.75 = 2.25 at a quarter of the way and 3 at half. At c = 1 the shell is exactly on the
  // target.
  gameObject().SetPosition(startPos + (targetPos - startPos) * c + Vec2{0, 4 * arcHeight * c * (1 - c)});
  if (GameObject* fill = markFill_.get()) fill->SetLocalScale({c, c});
  if (c >= 1) {
    isFlying = false;
    OnHit();
  }
}

void AttackerRoseProjectile::OnHit() {
  // Drops the pending 5 s call, which could otherwise burst this shell during its next flight.
  CancelInvoke();
  isFlying = false;
  Scene& s = scene();
  Vec2 at = gameObject().position();
  PlaySoundClip(explosionSfx);
  BlastFlash(s, explosionVfx, at, projectileBlastRadius);
  links::CameraShake(s, explosionShake_Strength, explosionShake_Duration);
  // The level is read at the burst, so one gained while the shell was in the air counts.
  float damage = LevelScaled(initBlastDamage, damagePerLevelPercent, links::PlayerLevel(s));
  SummonBlast(s, at, projectileBlastRadius, explosionKnockbackPower, nullptr,
              [&](IDamageable& target) { target.GetDamage(damage, DamageType::explosive); });
  RemoveMark();
  Recycle(&gameObject());
}

void AttackerRoseProjectile::RemoveMark() {
  if (GameObject* mark = mark_.get()) Recycle(mark);
  // The handles are emptied so that a second call, as from OnDisable after OnHit, cannot recycle a
  // mark that may already belong to another shell.
  mark_.Reset();
  markFill_.Reset();
}

void AttackerRoseProjectile::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(isFlying);
}

}  // namespace rf
