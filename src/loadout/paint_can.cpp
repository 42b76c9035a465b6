/*
 * Runs a thrown can from launch to burst or expiry. OnEnable resets the can and launches it,
 * Update moves it along the arc until OnLand, and from then on GetDamage wears its health down
 * until Explode is scheduled. LifeCounter runs beside this from the launch and recycles a can that
 * was not burst. Copies are pooled, so OnEnable must restore the state that an earlier use
 * changed.
 */
#include "loadout/paint_can.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy.h"
#include "loadout/summon_blast.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/run_links.h"

namespace rf {

void PaintCan::Tune(Tuner& t) {
  constexpr Range kSpan{0, 100}, kSeconds{0, 600}, kFigure{0, 1e5}, kPercent{-100, 1000};
  t("maxLandRadiusX", maxLandRadiusX, kSpan)("maxLandRadiusY", maxLandRadiusY, kSpan)(
      "flyHight", flyHight, Range{-100, 100})("flyDuration", flyDuration, kSeconds)("hitBox", hitBox)(
      "lifeDuration", lifeDuration, kSeconds)("initHp", initHp, kFigure)(
      "hpPerLevelPercent", hpPerLevelPercent, kPercent)("hitColor", hitColor)("damageTime", damageTime, kSeconds)(
      "initFireDps", initFireDps, kFigure)("initExplosionDamage", initExplosionDamage, kFigure)(
      "fireDpsPerLevelPercent", fireDpsPerLevelPercent, kPercent)("fireDuration", fireDuration, kSeconds)(
      "explosionRadius", explosionRadius, kSpan)("explosionKnockback", explosionKnockback, Range{-1e5, 1e5})(
      "explosionVfx", explosionVfx)("explosionSfx", explosionSfx)("landSfx", landSfx)("hitSfx", hitSfx)(
      "camShake_Strength", camShake_Strength, Range{0, 10})("camShake_Duration", camShake_Duration, Range{0, 10})(
      "spriteRenderer", spriteRenderer)("blastRadius", blastRadius)("drip", drip);
}

void PaintCan::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "hitBox", hitBox, problems);
  NeedChild(*this, "spriteRenderer", spriteRenderer, problems);
  NeedChild(*this, "blastRadius", blastRadius, problems);
  NeedChild(*this, "drip", drip, problems);
}

void PaintCan::Awake() {
  // Remembers the picture's colour before a hit can tint it; HitColorTimer and OnEnable both
  // return to this value.
  if (GameObject* s = spriteRenderer.empty() ? nullptr : gameObject().Find(spriteRenderer))
    if (auto* r = s->GetComponent<SpriteRenderer>()) spriteColor_ = r->color;
  if (GameObject* ring = blastRadius.empty() ? nullptr : gameObject().Find(blastRadius))
    ring->SetLocalScale({explosionRadius, explosionRadius});
}

// Made (or taken again from its pool) where the player stands: thrown to a
// random spot around the player.
void PaintCan::OnEnable() {
  isFlying = false;
  exploded = false;
  // Health is worked out anew at each throw, so a reused can follows the player's current level.
  currentHp = LevelScaled(initHp, hpPerLevelPercent, links::PlayerLevel(scene()));
  if (GameObject* s = spriteRenderer.empty() ? nullptr : gameObject().Find(spriteRenderer))
    if (auto* r = s->GetComponent<SpriteRenderer>()) r->color = spriteColor_;
  Player* player = scene().FindObjectOfType<Player>();
  Vec2 around = player ? player->gameObject().position() : gameObject().position();
  // With the defaults the can lands up to 4 units to either side and 2 units above or below. The
  // draws are separate statements, X before Y, which keeps the order of random numbers fixed.
  // Without a player the spot is chosen around the can itself.
  float landX = Random::Range(-maxLandRadiusX, maxLandRadiusX);
  float landY = Random::Range(-maxLandRadiusY, maxLandRadiusY);
  Vec2 land = around + Vec2{landX, landY};
  Launch(gameObject().position(), land, flyDuration, flyHight);
}

// Stores the flight for Update to follow and switches the hitbox and ring off. The life clock
// starts here and not at landing: with the defaults, 1.5 of the 10 seconds pass in the air.
void PaintCan::Launch(Vec2 start, Vec2 target, float duration, float height) {
  startPos = start;
  targetPos = target;
  flightDuration = duration;
  arcHeight = height;
  elapsedTime = 0;
  isFlying = true;
  ShowHitBox(false);
  gameObject().SetPosition(start);
  StartSequence("LifeCounter", LifeCounter());
}

// Handles flight until landing; afterwards it only animates the drip, whose first scale component
// swings between 0.7 and 1.3.
void PaintCan::Update() {
  if (!isFlying) {
    // The drip runs down the side and draws back up.
    if (GameObject* d = drip.empty() ? nullptr : gameObject().Find(drip))
      d->SetLocalScale({1 + 0.3f * exact::Sin(static_cast<float>(Time::time()) * 2.5f), 1});
    return;
  }
  elapsedTime += Time::deltaTime();
  // A duration of zero gives e = 1 at once, which avoids the division and lands the can in its
  // first update.
  float e = flightDuration > 0 ? std::clamp(elapsedTime / flightDuration, 0.0f, 1.0f) : 1.0f;
  // The added height is 0 at both ends and equals arcHeight halfway: for a height of 2, e = 0.25
  // gives 1.5 and e = 0.5 gives 2. As e is clamped to 1, the last step sets the can on targetPos
  // exactly.
  gameObject().SetPosition(startPos + (targetPos - startPos) * e + Vec2{0, 4 * arcHeight * e * (1 - e)});
  if (e >= 1) OnLand();
}

void PaintCan::OnLand() {
  isFlying = false;
  ShowHitBox(true);
  PlaySoundClip(landSfx);
}

void PaintCan::GetDamage(float amount, DamageType /*damageType*/) {
  if (isFlying) return;
  currentHp -= amount;
  PlaySoundClip(hitSfx);
  StartSequence("HitColorTimer", HitColorTimer());
  // Further hits during the 0.1 second delay still sound and flash, but the flag keeps them from
  // scheduling a second burst. The delay also means that a can hit by another can's blast bursts
  // later, not inside that blast's own loop.
  if (currentHp <= 0 && !exploded) {
    exploded = true;
    Invoke("Explode", 0.1f, [this] { Explode(); });
  }
}

void PaintCan::Explode() {
  // Drops pending timed calls, so a burst that is still scheduled cannot run again on this object
  // after it is recycled.
  CancelInvoke();
  Scene& s = scene();
  Vec2 at = gameObject().position();
  PlaySoundClip(explosionSfx);
  BlastFlash(s, explosionVfx, at, explosionRadius);
  links::CameraShake(s, camShake_Strength, camShake_Duration);
  int level = links::PlayerLevel(s);
  float dps = LevelScaled(initFireDps, fireDpsPerLevelPercent, level);
  float damage = LevelScaled(initExplosionDamage, fireDpsPerLevelPercent, level);
  // The can's own hitbox is passed as the collider to skip, so its blast does not damage the can
  // itself.
  GameObject* own = hitBox.empty() ? nullptr : gameObject().Find(hitBox);
  const Collider* skip = own ? own->GetComponent<Collider>() : nullptr;
  SummonBlast(s, at, explosionRadius, explosionKnockback, skip, [&](IDamageable& target) {
    target.GetFireDamage(dps, fireDuration);
    target.GetDamage(damage, DamageType::explosive);
  });
  // Comes last because the steps above still use the can's position, children and scene.
  Recycle(&gameObject());
}

// Lies for its life, then shrinks to nothing in half a second and is gone.
Sequence PaintCan::LifeCounter() {
  // The scale at the start is the base for shrinking, so a can that is not of size 1 shrinks in
  // proportion.
  Vec2 scale = gameObject().localScale();
  co_await WaitSeconds{lifeDuration};
  float t = 1;
  for (;;) {
    if (t <= 0) break;
    gameObject().SetLocalScale(scale * std::clamp(t, 0.0f, 1.0f));
    // Falling by 2 a second takes t from 1 to 0 in half a second; after 0.25 seconds the can is at
    // half its size.
    t -= 2 * Time::deltaTime();
    co_await NextFrame();
  }
  Recycle(&gameObject());
}

// Restores the colour saved in Awake and not the one found at the hit, so overlapping hits cannot
// make the flash colour permanent. Without a sprite it does nothing.
Sequence PaintCan::HitColorTimer() {
  GameObject* s = spriteRenderer.empty() ? nullptr : gameObject().Find(spriteRenderer);
  auto* r = s ? s->GetComponent<SpriteRenderer>() : nullptr;
  if (!r) co_return;
  r->color = hitColor;
  co_await WaitSeconds{damageTime};
  r->color = spriteColor_;
}

// Switches hitbox and ring together, so the ring is seen just while the can may be shot. A child
// that is unnamed or not found is passed over.
void PaintCan::ShowHitBox(bool on) {
  if (GameObject* hb = hitBox.empty() ? nullptr : gameObject().Find(hitBox)) hb->SetActive(on);
  if (GameObject* ring = blastRadius.empty() ? nullptr : gameObject().Find(blastRadius)) ring->SetActive(on);
}

void PaintCan::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(currentHp);
  h.Add(isFlying);
  h.Add(exploded);
}

}  // namespace rf
