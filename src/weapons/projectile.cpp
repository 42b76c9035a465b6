/*
 * Flies, hits and retires one shot, which may be used many times through a pool. ProjectileSetup
 * starts a flight, Update moves it and starts the fade past its range, and contacts use up its
 * piercing. Every ending goes through ReleaseProjectile, directly or by way of OnExplosion. The
 * released flag ties these together: while it is set, movement, contacts and further endings are
 * ignored.
 */
#include "weapons/projectile.h"

#include "common/tags.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/template_pool.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/enemy_targets.h"
#include "weapons/run_links.h"

namespace rf {

void Projectile::Tune(Tuner& t) {
  t("bulletFadeTime", bulletFadeTime, Range{0, 60})("fireDps", fireDps, Range{0, 1e6})(
      "fireDpsPerLvlPercent", fireDpsPerLvlPercent, Range{-100, 1000});
  t("fireDuration", fireDuration, Range{0, 3600})("explosionVfx", explosionVfx)("explosionSound", explosionSound);
  t("explosionShake_Strength", explosionShake_Strength, Range{0, 100})("explosionShake_Duration",
                                                                       explosionShake_Duration, Range{0, 60});
}

void Projectile::Awake() {
  sprite = GetComponentInChildren<SpriteRenderer>(true);
  trail = GetComponentInChildren<TrailRenderer>(true);
  // The unscaled widths are kept because ProjectileSetup multiplies them by the bullet size.
  // Scaling the trail's present widths instead would compound from one use to the next: 0.2 at
  // size 2 gives 0.4, and a later size 1 must give 0.2 again.
  if (trail) {
    initStartWidth = trail->startWidth;
    initEndWidth = trail->endWidth;
  }
  collider_ = GetComponent<Collider>();
  if (collider_) shotLayer_ = collider_->layer;
}

// An anti-projectile shot flies on the guards' layer, the only one of the
// player's that meets enemy shots; any other on its template's own layer.
void Projectile::TakeLayerFor(bool antiProjectile) {
  Collider* c = collider_.get();
  if (!c) return;
  int guards = Layers::NameToLayer(layer_names::kPlayerGuards);
  // A negative index means the guards' layer was not found, and the shot then keeps its own layer.
  int layer = antiProjectile && guards >= 0 ? guards : shotLayer_;
  if (c->layer != layer) c->layer = layer;
}

// A pooled shot that faded out last time turns opaque here; ProjectileSetup does not touch the
// alpha.
void Projectile::OnEnable() { SetAlpha(1); }

void Projectile::SetAlpha(float alpha) {
  if (sprite) sprite->color.a = alpha;
  if (trail) {
    trail->startColor.a = alpha;
    trail->endColor.a = alpha;
  }
}

// Every per-shot value is overwritten, so nothing carries over from an earlier flight. The caller
// must place the object first, because the range is measured from the position it has now.
void Projectile::ProjectileSetup(float speed, float range, float dmg, int piercingCount, float knockPower,
                                 float bulletSize, bool isIncendiary, bool isExplosive, float radius,
                                 bool antiProjectile, bool withoutPool) {
  if (trail) trail->Clear();
  StopSequence("Fade");
  fading = false;
  released = false;
  bulletSpeed = speed;
  bulletEffectiveRange = range;
  damageAmount = dmg;
  piercing = piercingCount;
  knockBackPower = knockPower;
  incendiary = isIncendiary;
  explosive = isExplosive;
  explosionRadius = radius;
  antiEnemyProjectile = antiProjectile;
  TakeLayerFor(antiProjectile);
  noPooling = withoutPool;
  gameObject().SetLocalScale({bulletSize, bulletSize});
  if (trail) {
    trail->startWidth = initStartWidth * bulletSize;
    trail->endWidth = initEndWidth * bulletSize;
  }
  startPos = gameObject().position();
  distance = 0;
}

void Projectile::Update() {
  if (released) return;
  gameObject().Translate(gameObject().right() * (bulletSpeed * Time::deltaTime()));
  distance = Distance(startPos, gameObject().position());
  // The shot keeps flying and can still hit while it fades. At speed 10 with a fade of 0.5 s it
  // travels about 5 units beyond its range.
  if (distance > bulletEffectiveRange && !fading) {
    fading = true;
    StartSequence("Fade", Fade());
  }
}

Sequence Projectile::Fade() {
  float alpha = 1;
  for (;;) {
    if (alpha <= 0) {
      OnProjectileEndRange();
      co_return;
    }
    // A fade time of 0 takes the whole alpha in one step, which also avoids the division. With 0.5
    // s and frames of 0.1 s, each step takes 0.2.
    alpha -= bulletFadeTime > 0 ? Time::deltaTime() / bulletFadeTime : 1.0f;
    SetAlpha(alpha < 0 ? 0 : alpha);
    co_await NextFrame();
  }
}

// An explosive shot that met nobody still goes off at the end of its range.
void Projectile::OnProjectileEndRange() {
  if (released) return;
  if (explosive)
    OnExplosion();
  else
    ReleaseProjectile();
}

// The one place that sets the flag. Its result lets only the first caller go on, so a shot is not
// handed back to its pool twice.
bool Projectile::MarkReleased() {
  if (released) return false;
  released = true;
  return true;
}

void Projectile::ReleaseProjectile() {
  if (!MarkReleased()) return;
  StopSequence("Fade");
  // A shot made without a pool (or kept out of it) has nowhere to go back to.
  ReleaseShownOrDestroy(noPooling ? nullptr : pool, *this);
}

// With the default values, level 4 gives 3 * (1 + 0.05 * 4) = 3.6.
float Projectile::FireDpsAtLevel(int playerLevel) const {
  return fireDps * (1 + fireDpsPerLvlPercent / 100 * static_cast<float>(playerLevel));
}

void Projectile::SetEnemyDamage(IDamageable& target, DamageType damageType) {
  target.GetKnockBack(knockBackPower, gameObject().right());
  target.GetDamage(damageAmount, damageType);
  if (incendiary) target.GetFireDamage(FireDpsAtLevel(links::PlayerLevel(scene())), fireDuration);
}

void Projectile::OnTriggerEnter(Collider& other) {
  if (released) return;
  if (antiEnemyProjectile) {
    // Only a collider that is itself an enemy shot's counts; enemy hitboxes
    // and the parts of anything else pass.
    auto* shot = other.gameObject().GetComponent<IEnemyShot>();
    if (!shot) return;
    shot->DestroyObj();
    piercing -= 1;
    if (piercing < 0) ReleaseProjectile();
    return;
  }
  if (!other.CompareTag(tags::kEnemyHitbox)) return;
  IDamageable* target = nullptr;
  // The hitbox may sit on a child of the enemy, so the search climbs from the collider's object
  // until it finds something damageable.
  for (GameObject* o = &other.gameObject(); o && !target; o = o->parent()) target = DamageableOn(o);
  if (!target) return;
  // The shot ends when the count drops below zero: a piercing of 2 lets it pass two enemies and
  // stop at the third.
  piercing -= 1;
  if (!explosive) {
    SetEnemyDamage(*target, DamageType::normal);
    if (piercing < 0) ReleaseProjectile();
  } else if (piercing < 0) {
    OnExplosion();
  } else {
    SetEnemyDamage(*target, DamageType::normal);
  }
  // This also runs after the contact that ended the shot, so an override may find released already
  // set.
  OnHitEnemy();
}

void Projectile::OnExplosion() {
  if (released) return;
  links::CameraShake(scene(), explosionShake_Strength, explosionShake_Duration);
  Vec2 center = gameObject().position();
  Physics::RadialEffect(scene(), center, explosionRadius, knockBackPower, tags::kEnemyHitbox,
                        [&](const RadialHit& hit) {
                          IDamageable* target = DamageableOn(hit.parent);
                          if (!target) return;
                          target->GetKnockBack(knockBackPower * hit.factor, hit.direction);
                          SetEnemyDamage(*target, DamageType::explosive);
                        });
  if (!explosionVfx.empty() && Templates::Exists(explosionVfx)) {
    GameObject* fx = Templates::Instantiate(explosionVfx, center, 0, nullptr, &scene());
    // The template's scale is multiplied by the radius, so the effect should be drawn for a radius
    // of 1.
    Vec2 s = fx->localScale();
    fx->SetLocalScale({s.x * explosionRadius, s.y * explosionRadius});
  }
  PlaySoundClip(explosionSound);
  // The release comes last and does the marking itself. Setting released earlier in this method
  // would make ReleaseProjectile return without giving the shot back.
  ReleaseProjectile();
}

void Projectile::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(piercing);
  h.Add(released);
}

}  // namespace rf
