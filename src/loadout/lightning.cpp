/*
 * Setup fixes the damage and schedules two calls, Explode and then Release, while the frame update
 * animates the ring and the bolt from age_ and exploded. OnEnable clears what the previous use
 * left behind, so the same object can strike again. Enabling alone starts nothing: whoever takes a
 * copy has to call Setup.
 */
#include "loadout/lightning.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy.h"
#include "loadout/summon_strikes.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/render_data.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

namespace {
constexpr float kStrikeDelay = 0.05f;  // the ring's flash before the bolt lands
}

void Lightning::Tune(Tuner& t) {
  // The lowest disableDelay is the strike delay itself: with a shorter one Release would run
  // first, and its CancelInvoke would drop the pending Explode.
  t("ringVfx", ringVfx)("disableDelay", disableDelay, Range{kStrikeDelay, 60})("baseDamage", baseDamage, Range{0, 1e5})(
      "damagePerLevlPercent", damagePerLevlPercent, Range{0, 1000})("explodeRadius", explodeRadius, Range{0.01, 100})(
      "knockBackPower", knockBackPower, Range{0, 1e5})("lightningSound", lightningSound)(
      "explosionShake_Strength", explosionShake_Strength, Range{0, 10})("explosionShake_Duration",
                                                                        explosionShake_Duration, Range{0, 10});
}

void Lightning::CheckParts(std::vector<std::string>& problems) const { NeedChild(*this, "ringVfx", ringVfx, problems); }

void Lightning::Awake() {
  // A child that isn't found leaves its reference empty, and the code below then skips that part
  // of the look.
  if (GameObject* ring = ringVfx.empty() ? nullptr : gameObject().Find(ringVfx))
    ring_ = ring->GetComponent<SpriteRenderer>();
  if (GameObject* bolt = gameObject().Find("Bolt")) bolt_ = bolt->GetComponent<SpriteRenderer>();
  if (GameObject* sparks = gameObject().Find("Sparks")) sparks_ = sparks->GetComponent<ParticleEmitter>();
}

// A copy taken again from its pool starts as a fresh one.
void Lightning::OnEnable() {
  exploded = false;
  age_ = 0;
  // Explode switches the bolt on and Release leaves it on, so without this a reused copy would
  // show it before its strike.
  if (SpriteRenderer* b = bolt_.get()) b->gameObject().SetActive(false);
}

bool Lightning::pooled() const { return GetComponent<PooledCopy>() != nullptr; }

void Lightning::Setup() {
  exploded = false;
  age_ = 0;
  if (SpriteRenderer* r = ring_.get()) r->gameObject().SetLocalScale({explodeRadius, explodeRadius});
  // Worked out once per strike: a level gained before the bolt lands doesn't change this strike's
  // damage.
  SetCurrentDamage();
  Invoke("Explode", kStrikeDelay, [this] { Explode(); });
  Invoke("Release", disableDelay, [this] { Release(); });
}

void Lightning::SetCurrentDamage() {
  currentDamage = summons::LevelScaled(baseDamage, damagePerLevlPercent, summons::PlayerLevel(scene()));
}

void Lightning::Explode() {
  exploded = true;
  summons::Blast(scene(), gameObject().position(), explodeRadius, knockBackPower, currentDamage, DamageType::explosive,
                 summons::BlastPush::In);
  PlaySoundClip(lightningSound);
  links::CameraShake(scene(), explosionShake_Strength, explosionShake_Duration);
  if (SpriteRenderer* b = bolt_.get()) b->gameObject().SetActive(true);
  if (ParticleEmitter* s = sparks_.get()) s->Emit(16);
}

void Lightning::Release() {
  // When Release is called early, this also drops the Explode and the Release still waiting.
  CancelInvoke();
  Recycle(&gameObject());
}

// Only the look: before the strike the ring flickers bright and tightens
// onto its reach; after it the bolt and the ring fade out by the end.
void Lightning::Update() {
  age_ += Time::deltaTime();
  // Kept at least 0.01 s above the strike delay, so the fades below don't divide by zero when
  // disableDelay equals it.
  float life = std::max(disableDelay, kStrikeDelay + 0.01f);
  if (SpriteRenderer* r = ring_.get()) {
    if (!exploded) {
      float flicker = 0.6f + 0.4f * std::fabs(exact::Sin(age_ * 90));
      r->color.a = flicker;
      // Shrinks from 1.25 times the reach to exactly the reach: with a radius of 2 the scale is
      // 2.5 at set-up, 2.25 after 0.025 s and 2 at the strike.
      float k = explodeRadius * (1.25f - 0.25f * Clamp01(age_ / kStrikeDelay));
      r->gameObject().SetLocalScale({k, k});
    } else {
      // Starts at 0.9 and reaches 0 at the end of the life: with disableDelay 1 it is 0.45 at
      // 0.525 s.
      r->color.a = 0.9f * (1 - Clamp01((age_ - kStrikeDelay) / (life - kStrikeDelay)));
      r->gameObject().SetLocalScale({explodeRadius, explodeRadius});
    }
  }
  // The bolt fades in half the ring's time, so with disableDelay 1 it is gone at 0.525 s.
  if (SpriteRenderer* b = bolt_.get(); b && exploded)
    b->color.a = 1 - Clamp01((age_ - kStrikeDelay) / (0.5f * (life - kStrikeDelay)));
}

void Lightning::HashState(StateHasher& h) const {
  h.Add(currentDamage);
  h.Add(exploded);
}

}  // namespace rf
