/*
 * Runs a black hole from growth to explosion. Start launches the Life sequence, which grows the
 * hole, waits, shrinks it and calls Explode. Meanwhile the trigger callbacks keep affectedEnemies
 * up to date, and FixedUpdate pulls everything on that list toward the centre. Explode applies
 * knockback and damage by its own radius search, not by the list, and then destroys the object.
 */
#include "weapons/black_hole.h"

#include "common/damageable.h"
#include "common/tags.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/enemy_targets.h"
#include "weapons/run_links.h"

namespace rf {

void BlackHole::Tune(Tuner& t) {
  t("pullStrength", pullStrength, Range{-1e5, 1e5})("scaleUpDuration", scaleUpDuration, Range{0, 60})("explosionVfx",
                                                                                                      explosionVfx);
  t("explosionSound", explosionSound)("explosionShake_Strength", explosionShake_Strength, Range{0, 100});
  t("explosionShake_Duration", explosionShake_Duration, Range{0, 60})("normalScale", normalScale, Range{0, 100});
  t("explodeDamage", explodeDamage, Range{0, 1e6})("explodeRange", explodeRange, Range{0, 1000})(
      "explodeKnockBackPower", explodeKnockBackPower, Range{-1e5, 1e5});
  t("holeDuration", holeDuration, Range{0, 3600});
}

// Only stores values. Life reads normalScale on each growing frame and holeDuration after the
// growth, and Explode reads the rest, so a call right after instantiation replaces the tuned
// values in time.
void BlackHole::Setup(Vec2 scale, float damage, float range, float knockBack, float duration) {
  normalScale = scale;
  explodeDamage = damage;
  explodeRange = range;
  explodeKnockBackPower = knockBack;
  holeDuration = duration;
}

void BlackHole::Start() {
  gameObject().SetLocalScale({0, 0});
  StartSequence("Life", Life());
}

Sequence BlackHole::Life() {
  float t = 0;
  while (t < 1) {
    float k = Clamp01(t);
    gameObject().SetLocalScale(normalScale * k);
    // With a scaleUpDuration of 0.5, a frame of 0.1 seconds adds 0.2. A duration of 0 adds 1
    // instead, which avoids the division and ends the loop after one pass.
    t += scaleUpDuration > 0 ? Time::deltaTime() / scaleUpDuration : 1.0f;
    co_await NextFrame();
  }
  co_await WaitSeconds{holeDuration};
  // Shrinking starts from the scale the hole really has, so its size doesn't jump here.
  Vec2 from = gameObject().localScale();
  t = 0;
  while (t < 1) {
    gameObject().SetLocalScale(from * (1 - Clamp01(t)));
    t += scaleUpDuration > 0 ? Time::deltaTime() / scaleUpDuration : 1.0f;
    co_await NextFrame();
  }
  Explode();
}

void BlackHole::Explode() {
  // Explode is public as well as the end of Life; the flag keeps a second call from dealing the
  // damage again.
  if (exploded_) return;
  exploded_ = true;
  Vec2 center = gameObject().position();
  // The effect is optional: an empty or unregistered name skips it, and the explosion goes on.
  if (!explosionVfx.empty() && Templates::Exists(explosionVfx)) {
    const Template& blast = Templates::Get(explosionVfx);
    Templates::Instantiate(blast, center, Templates::RootRotation(blast), nullptr, &scene());
  }
  PlaySoundClip(explosionSound);
  links::CameraShake(scene(), explosionShake_Strength, explosionShake_Duration);
  Physics::RadialEffect(scene(), center, explodeRange, explodeKnockBackPower, tags::kEnemyHitbox,
                        [&](const RadialHit& hit) {
                          IDamageable* target = DamageableOn(hit.parent);
                          if (!target) return;
                          // Only the knockback is weighted by the hit's factor: at 0.5, a power of
                          // 400 becomes 200, while a damage of 15 stays 15.
                          target->GetKnockBack(explodeKnockBackPower * hit.factor, hit.direction);
                          target->GetDamage(explodeDamage, DamageType::explosive);
                        });
  affectedEnemies.clear();
  Destroy(&gameObject());
}

void BlackHole::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kEnemyHitbox)) return;
  // Adds one entry for each entering hitbox, so an enemy with two of them is listed twice until
  // one leaves.
  if (auto* enemy = other.gameObject().GetComponentInParent<IPullable>()) affectedEnemies.push_back(RefTo(enemy));
}

void BlackHole::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(tags::kEnemyHitbox)) return;
  auto* enemy = other.gameObject().GetComponentInParent<IPullable>();
  if (!enemy) return;
  for (auto it = affectedEnemies.begin(); it != affectedEnemies.end(); ++it)
    if (it->raw() == enemy) {
      // Removes a single entry, the counterpart of one enter. Erasing invalidates the iterator,
      // hence the immediate return.
      affectedEnemies.erase(it);
      return;
    }
}

void BlackHole::FixedUpdate() {
  Vec2 center = gameObject().position();
  // The loop walks a copy, so it stays valid even if a pull leads to a change of affectedEnemies.
  auto snapshot = affectedEnemies;
  for (auto& ref : snapshot) {
    IPullable* enemy = ref.get();
    // Enemies may vanish while listed, without a trigger exit; empty references and objects being
    // destroyed are passed over.
    if (!enemy || enemy->PulledObject().destroying()) continue;
    Vec2 dir = (center - enemy->PulledObject().position()).Normalized();
    // The pull is equally strong at any distance: with the hole at (0, 0), an enemy at (3, 4) and
    // a strength of 5, the direction is (-0.6, -0.8) and the pull (-3, -4).
    enemy->PullEnemy(pullStrength, dir * pullStrength);
  }
}

}  // namespace rf
