/*
 * Runs a dropped bomb on one timer through a hop, a fuse and a burst. Awake stores the original
 * colour and scale, OnEnable returns a pooled copy to them, and Update drives both phases and
 * calls Explode, which recycles the object. With the defaults the burst comes about 3.2 seconds
 * after enabling: 1.2 for the hop and 2 for the fuse.
 */
#include "loadout/pine_fruit.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy.h"
#include "loadout/summon_blast.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void PineFruit::Tune(Tuner& t) {
  constexpr Range kSeconds{0, 600}, kFigure{0, 1e5};
  t("throwHeight", throwHeight, Range{-100, 100})("duration", duration, kSeconds)(
      "rotationAmount", rotationAmount, Range{-36000, 36000})("waitAfterLanding", waitAfterLanding, kSeconds)(
      "targetColor", targetColor)("explosionPrefab", explosionPrefab)("explosionSfx", explosionSfx)("landSfx", landSfx)(
      "explosionRange", explosionRange, Range{0, 100})("explosionInitDamage", explosionInitDamage, kFigure)(
      "damagePerLevelPercent", damagePerLevelPercent, Range{-100, 1000})("explosionKnockbackPower",
                                                                         explosionKnockbackPower, Range{-1e5, 1e5})(
      "shakeDetail_Strength", shakeDetail_Strength, Range{0, 10})("shakeDetail_Duration", shakeDetail_Duration,
                                                                  Range{0, 10})("explodeEndOfFall", explodeEndOfFall)(
      "pulseScaleAmount", pulseScaleAmount, Range{-10, 10})("pulseSpeed", pulseSpeed, Range{-1000, 1000})(
      "spriteRenderer", spriteRenderer)("blastRadius", blastRadius);
}

void PineFruit::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "spriteRenderer", spriteRenderer, problems);
  NeedChild(*this, "blastRadius", blastRadius, problems);
}

// The fruit's own colour and size, once: a copy taken again from its pool
// starts from them, not from how red and swollen it was when it burst.
void PineFruit::Awake() {
  if (GameObject* s = spriteRenderer.empty() ? nullptr : gameObject().Find(spriteRenderer))
    if (auto* r = s->GetComponent<SpriteRenderer>()) startColor = r->color;
  startScale = gameObject().localScale();
  if (GameObject* ring = blastRadius.empty() ? nullptr : gameObject().Find(blastRadius))
    ring->SetLocalScale({explosionRange, explosionRange});
}

// Awake must have run before this, since the scale and Tint(0) use the values it saved. Clearing
// exploded_ is what lets a reused copy move again; Update returns at once while it is set.
void PineFruit::OnEnable() {
  startPos = gameObject().position();
  timer = 0;
  hasLanded = false;
  exploded_ = false;
  gameObject().SetLocalScale(startScale);
  Tint(0);
}

void PineFruit::Update() {
  if (exploded_) return;
  timer += Time::deltaTime();
  if (!hasLanded) {
    // A hop of zero length counts as complete at once and avoids dividing by zero.
    float c = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    // The height is 0 at c = 0 and c = 1 and peaks at throwHeight when c = 0.5, so the fruit comes
    // down exactly where it started.
    gameObject().SetPosition(startPos + Vec2{0, 4 * throwHeight * c * (1 - c)});
    gameObject().SetLocalRotation(c * rotationAmount);
    if (explodeEndOfFall) Tint(c);
    if (c >= 1) {
      // Bursts in the landing frame and skips the fuse, so neither the landing sound nor the pulse
      // is reached.
      if (explodeEndOfFall) {
        Explode();
        return;
      }
      hasLanded = true;
      // The same timer now measures the fuse. Time by which the hop overran its duration is
      // dropped, so the fuse starts from a full waitAfterLanding.
      timer = 0;
      PlaySoundClip(landSfx);
    }
    return;
  }
  Tint(waitAfterLanding > 0 ? std::clamp(timer / waitAfterLanding, 0.0f, 1.0f) : 1.0f);
  // With a pulse amount of 0.2 the size swings between 0.8 and 1.2 of startScale. Multiplying the
  // saved scale, not the current one, keeps the swings from building up. The phase comes from the
  // global clock, so fruits with the same speed pulse in step.
  gameObject().SetLocalScale(startScale *
                             (1 + pulseScaleAmount * exact::Sin(static_cast<float>(Time::time()) * pulseSpeed)));
  if (timer >= waitAfterLanding) Explode();
}

void PineFruit::Explode() {
  // Explode is public and may be called outside Update; the flag, set before the blast runs, lets
  // only one call per use go through.
  if (exploded_) return;
  exploded_ = true;
  Scene& s = scene();
  Vec2 at = gameObject().position();
  PlaySoundClip(explosionSfx);
  BlastFlash(s, explosionPrefab, at, explosionRange);
  links::CameraShake(s, shakeDetail_Strength, shakeDetail_Duration);
  float damage = LevelScaled(explosionInitDamage, damagePerLevelPercent, links::PlayerLevel(s));
  // The damage is worked out once before the blast, so each target takes the same amount. No
  // collider is given to skip.
  SummonBlast(s, at, explosionRange, explosionKnockbackPower, nullptr,
              [&](IDamageable& target) { target.GetDamage(damage, DamageType::explosive); });
  Recycle(&gameObject());
}

// The fruit and its reach ring move from their own colours towards the target colour.
void PineFruit::Tint(float k) {
  if (GameObject* s = spriteRenderer.empty() ? nullptr : gameObject().Find(spriteRenderer))
    if (auto* r = s->GetComponent<SpriteRenderer>()) r->color = LerpColor(startColor, targetColor, k);
  // Only the ring's opacity changes here: k = 0 gives 0.15, 0.5 gives 0.325 and 1 gives 0.5.
  if (GameObject* ring = blastRadius.empty() ? nullptr : gameObject().Find(blastRadius))
    if (auto* r = ring->GetComponent<SpriteRenderer>()) r->color.a = 0.15f + 0.35f * k;
}

void PineFruit::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(timer);
  h.Add(hasLanded);
}

}  // namespace rf
