/*
 * Runs a mine from the touch that lights it to its blast. OnTriggerEnter starts the Fuse sequence,
 * which each frame takes a colour from FuseGradient, grows the lit area and finally calls Explode.
 * The flags timerActivated and exploded hold a mine to one fuse and one blast per life, and
 * OnEnable clears both for the next. Explode hurts what its capsule overlaps, then gives the
 * object up through Recycle.
 */
#include "enemies/enemy_explosive_mine.h"

#include <algorithm>
#include <cmath>

#include "common/damageable.h"
#include "common/tags.h"
#include "enemies/danger_zone.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"
#include "weapons/run_links.h"

namespace rf {

void FuseGradient::Tune(Tuner& t) {
  t("from", from)("to", to)("blink", blink)("blinksAtStart", blinksAtStart, Range{0, 100})("blinksAtEnd", blinksAtEnd,
                                                                                           Range{0, 100});
}

// The blinks speed up along the fuse; the mine shows `blink` for the first
// half of each blink.
Color FuseGradient::Evaluate(float t, float elapsed) const {
  float k = std::clamp(t, 0.0f, 1.0f);
  float rate = blinksAtStart + (blinksAtEnd - blinksAtStart) * k;
  // The rate climbs linearly, so elapsed time times the mean of first and current rate gives the
  // blinks so far. With 3 and 12 blinks over 2 seconds, halfway gives 1 * (3 + 7.5) / 2 = 5.25: a
  // quarter into the sixth blink, so `blink` shows. Using elapsed * rate instead would count the
  // early, slow part at the current rate.
  float phase = elapsed * (blinksAtStart + rate) / 2;  // the mean rate so far
  return phase - std::floor(phase) < 0.5f ? blink : LerpColor(from, to, k);
}

void EnemyExplosiveMine::Tune(Tuner& t) {
  t("fuseTime", fuseTime, Range{0, 60})("minePlayerDamage", minePlayerDamage, Range{0, 1e6})(
      "mineEnemiesDamage", mineEnemiesDamage, Range{0, 1e6})("mineEnemiesKnockback", mineEnemiesKnockback,
                                                             Range{0, 1e5})("DangerIcon", DangerIcon)(
      "mineRenderer", mineRenderer)("dangerZone", dangerZone)("activatedZone", activatedZone)(
      "mineFuseGradient", mineFuseGradient)("activateMineSfx", activateMineSfx)("explosionSfx", explosionSfx)(
      "explosionVfx", explosionVfx)("shakeDetail_Strength", shakeDetail_Strength, Range{0, 10})(
      "shakeDetail_Duration", shakeDetail_Duration, Range{0, 10});
}

// Replaces the tuned damage values. Explode reads both fields at the blast, so a call made while
// the fuse burns still counts.
void EnemyExplosiveMine::Setup(float enemyDamage, float playerDamage) {
  mineEnemiesDamage = enemyDamage;
  minePlayerDamage = playerDamage;
}

GameObject* EnemyExplosiveMine::Child(const std::string& name) const {
  return name.empty() ? nullptr : gameObject().Find(name);
}

DangerZone* EnemyExplosiveMine::BlastZone() const {
  GameObject* zone = Child(dangerZone);
  return zone ? zone->GetComponent<DangerZone>() : nullptr;
}

void EnemyExplosiveMine::Awake() {
  capsuleCollider = GetComponent<CapsuleCollider>();
  GameObject* body = Child(mineRenderer);
  // With no child of that name, the first sprite found on the mine or its children is tinted
  // instead.
  body_ = body ? body->GetComponent<SpriteRenderer>() : GetComponentInChildren<SpriteRenderer>(true);
  // Read before any fuse tints the sprite; OnEnable puts this colour back, since a blast leaves
  // the last fuse colour on it.
  if (SpriteRenderer* r = body_.get()) restColor_ = r->color;
}

// Idle and unlit, whether new or taken again from its pool.
void EnemyExplosiveMine::OnEnable() {
  timerActivated = exploded = false;
  if (SpriteRenderer* r = body_.get()) r->color = restColor_;
  if (DangerZone* zone = BlastZone()) zone->active = false;
}

void EnemyExplosiveMine::Start() { Unlit(); }

void EnemyExplosiveMine::Unlit() {
  if (GameObject* zone = Child(activatedZone)) zone->SetLocalScale({0, 0});
  if (GameObject* icon = Child(DangerIcon)) icon->SetActive(false);
}

void EnemyExplosiveMine::OnTriggerEnter(Collider& other) {
  if (timerActivated || exploded || !other.CompareTag(tags::kPlayerHitbox)) return;
  StartSequence("Fuse", Fuse());
}

// Lit once; walking away does not stop it.
Sequence EnemyExplosiveMine::Fuse() {
  timerActivated = true;
  if (GameObject* icon = Child(DangerIcon)) icon->SetActive(true);
  if (DangerZone* zone = BlastZone()) zone->active = true;
  PlaySoundClip(activateMineSfx);
  GameObject* full = Child(dangerZone);
  // The full blast area's scale is the target of the growth; without that child the area grows to
  // a scale of 1.
  Vec2 fullScale = full ? full->localScale() : Vec2{1, 1};
  Ref<GameObject> growing(Child(activatedZone));  // found once, not every frame of the fuse
  float elapsed = 0;
  // The step runs after the wait, so t adds the new frame's share of the fuse. A fuseTime of zero
  // makes t 1 on the second pass, which avoids a division by zero and still blasts.
  for (float t = 0;; t = fuseTime > 0 ? t + Time::deltaTime() / fuseTime : 1) {
    if (SpriteRenderer* r = body_.get()) r->color = mineFuseGradient.Evaluate(t, elapsed);
    if (GameObject* grow = growing.get()) grow->SetLocalScale(fullScale * std::clamp(t, 0.0f, 1.0f));
    // Tested after drawing, so the area reaches its full scale before the blast.
    if (t >= 1) break;
    elapsed += Time::deltaTime();
    co_await NextFrame();
  }
  Explode();
}

void EnemyExplosiveMine::Explode() {
  if (exploded) return;
  exploded = true;
  Scene& s = scene();
  Vec2 at = gameObject().position();
  PlaySoundClip(explosionSfx);
  if (!explosionVfx.empty()) CopyPoolsOf(s).Take(explosionVfx, at);
  links::CameraShake(s, shakeDetail_Strength, shakeDetail_Duration);
  if (DangerZone* zone = BlastZone()) zone->active = false;
  if (CapsuleCollider* capsule = capsuleCollider) {
    Vec2 center = capsule->bounds().center();
    // The query is centred on the capsule's bounds, which may lie off the mine's own position;
    // pushes are still measured from the mine.
    Physics::OverlapCapsule(s, center, capsule->size, capsule->direction, gameObject().rotation(), reached_);
    for (Collider* c : reached_) {
      if (c->CompareTag(tags::kEnemyHitbox)) {
        IDamageable* target = DamageableOn(c->gameObject().parent());
        if (!target) continue;
        target->GetDamage(mineEnemiesDamage, DamageType::explosive);
        // The damage may have killed the enemy and set its hitbox on the way out, in which case
        // the push is skipped.
        if (!c->gameObject().destroying())
          target->GetKnockBack(mineEnemiesKnockback, (c->gameObject().position() - at).Normalized());
      } else if (c->CompareTag(tags::kPlayerHitbox)) {
        PlayerLink::DamagePlayer(c->gameObject().parent(), minePlayerDamage);
      }
    }
  }
  Recycle(&gameObject());
  // OnEnable resets neither the grown area nor the icon, so a mine taken again from its pool
  // relies on this call to look idle.
  Unlit();
}

}  // namespace rf
