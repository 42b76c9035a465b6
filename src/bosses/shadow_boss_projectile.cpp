/*
 * Adds an optional burst to the base enemy shot and makes sure that a pooled copy ends once per
 * life. OnEnable opens a life, Setup then fixes direction and burst, and the life closes either
 * through DestroyObj, which may burst, or through OnHitPlayer, which does not. Both raise the
 * ended flag and cancel pending calls before recycling the copy.
 */
#include "bosses/shadow_boss_projectile.h"

#include "common/tags.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player_link.h"
#include "weapons/run_links.h"

namespace rf {

void ShadowBossProjectile::Tune(Tuner& t) {
  EnemyProjectile::Tune(t);
  t("spriteObj", spriteObj)("blastZone", blastZone)("explosionShake_Strength", explosionShake_Strength, Range{0, 10})(
      "explosionShake_Duration", explosionShake_Duration, Range{0, 10})("explosionVfx", explosionVfx)(
      "explosionSfx", explosionSfx)("explosive", explosive)("explodeRadius", explodeRadius, Range{0, 20});
}

void ShadowBossProjectile::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "spriteObj", spriteObj, problems);
  NeedChild(*this, "blastZone", blastZone, problems);
}

// A copy taken from its pool starts a fresh life.
void ShadowBossProjectile::OnEnable() {
  Init();
  ended_ = false;
  ShowBlastZone(false);
}

// The four-value form makes a plain shot: it clears `explosive` and keeps the current radius.
void ShadowBossProjectile::Setup(float speed, float damage, float lifeTime, Vec2 dir) {
  Setup(speed, damage, lifeTime, dir, false, explodeRadius);
}

void ShadowBossProjectile::Setup(float speed, float damage, float lifeTime, Vec2 dir, bool isExplosive, float radius) {
  EnemyProjectile::Setup(speed, damage, lifeTime, dir);
  explosive = isExplosive;
  explodeRadius = radius;
  if (GameObject* s = spriteObj.empty() ? nullptr : gameObject().Find(spriteObj))
    if (dir.SqrLength() > 0) s->SetRotation(dir.AngleDeg());
  // Comes after the new radius is stored, because ShowBlastZone sizes the zone from explodeRadius.
  ShowBlastZone(explosive);
}

void ShadowBossProjectile::ShowBlastZone(bool on) {
  GameObject* z = blastZone.empty() ? nullptr : gameObject().Find(blastZone);
  DangerZone* zone = z ? z->GetComponent<DangerZone>() : nullptr;
  if (!zone) return;
  zone->radius = explodeRadius;
  zone->active = on;
  z->SetLocalScale({explodeRadius, explodeRadius});
}

void ShadowBossProjectile::DestroyObj() {
  if (Ended()) return;
  // Raised before the burst, so a further call during or after it returns at the top. The burst
  // must come before Recycle, as it reads the shot's position.
  ended_ = true;
  CancelInvoke();
  if (explosive) Explode();
  ShowBlastZone(false);
  Recycle(&gameObject());
}

// Only the player is hurt by the burst: colliders tagged "Player Hitbox"
// inside the radius, each player once.
void ShadowBossProjectile::Explode() {
  Scene& s = scene();
  Vec2 at = gameObject().position();
  links::CameraShake(s, explosionShake_Strength, explosionShake_Duration);
  if (!explosionVfx.empty())
    if (GameObject* vfx = CopyPoolsOf(s).Take(explosionVfx, at)) vfx->SetLocalScale({explodeRadius, explodeRadius});
  PlaySoundClip(explosionSfx);
  inside_.clear();
  Physics::OverlapCircle(s, at, explodeRadius, inside_);
  GameObject* hurt = nullptr;
  for (Collider* c : inside_) {
    if (!c->CompareTag(tags::kPlayerHitbox)) continue;
    GameObject* owner = c->gameObject().parent();
    if (owner == hurt) continue;
    // A player can have several hitboxes in reach. The owner is remembered only when the damage
    // was taken, so after a refused hit the next hitbox tries again.
    if (PlayerLink::DamagePlayer(owner, ProjectileDamage)) hurt = owner;
  }
  // Drops the collider pointers, which may not outlive this frame, while the vector keeps its
  // memory.
  inside_.clear();
}

void ShadowBossProjectile::OnHitPlayer() {
  ended_ = true;
  CancelInvoke();
  ShowBlastZone(false);
  Recycle(&gameObject());
}

}  // namespace rf
