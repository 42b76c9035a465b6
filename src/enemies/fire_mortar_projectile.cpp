#include "enemies/fire_mortar_projectile.h"

#include <algorithm>
#include <cmath>

#include "enemies/danger_zone.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {
void FireMortarEnemyProjectile::Tune(Tuner& t) {
  EnemyProjectile::Tune(t);
  t("curveHeight", curveHeight, Range{-100, 100})("explosionVfx", explosionVfx)("fireAreaPrefab", fireAreaPrefab)(
      "targetMarkPrefab", targetMarkPrefab)("explosionSound", explosionSound)(
      "explosionShake_Strength", explosionShake_Strength, Range{0, 10})("explosionShake_Duration",
                                                                        explosionShake_Duration, Range{0, 10});
  // The flight is distance over speed: a shell that does not move never lands.
  if (t.reading() && !(projetileSpeed > 0)) t.Fail("projetileSpeed", "must be above 0 for a mortar shell");
}

// Aims at the player's position of this moment.
void FireMortarEnemyProjectile::OnEnable() {
  Init();
  ended_ = false;
  firePos = gameObject().position();
  GameObject* p = player.get();
  target = p ? p->position() : firePos;
  Vec2 span = target - firePos;
  totalDistance = span.Length();
  directionChild = span.Normalized();
  normal = {-directionChild.y, directionChild.x};
  if (target.x < firePos.x) normal = normal * -1.0f;
  elapsedDistance = 0;
  if (!targetMarkPrefab.empty() && totalDistance > 0) {
    GameObject* mark = CopyPoolsOf(scene()).Take(targetMarkPrefab, target);
    targetMark = mark;
    if (auto* zone = mark->GetComponentInChildren<DangerZone>(true)) zone->active = true;
    // A mark taken again starts empty, like a new one.
    markFill_ = mark->Find("Fill");
    if (GameObject* fill = markFill_.get()) fill->SetLocalScale({0, 0});
  }
}

Vec2 FireMortarEnemyProjectile::ArcPoint(float t) const {
  float k = std::clamp(t, 0.0f, 1.0f);
  return firePos + (target - firePos) * k + normal * (exact::Sin(k * kPi) * curveHeight);
}

void FireMortarEnemyProjectile::Update() {
  if (Ended()) return;
  Rotating();
  elapsedDistance += projetileSpeed * Time::deltaTime();
  // A target on the start point is reached at once.
  float t = totalDistance > 0 ? elapsedDistance / totalDistance : 1;
  if (t >= 1) {
    gameObject().SetPosition(target);
    Explode();
    return;
  }
  gameObject().SetPosition(ArcPoint(t));
  // The mark's fill grows as the landing nears.
  if (GameObject* fill = markFill_.get()) fill->SetLocalScale({t, t});
}

void FireMortarEnemyProjectile::Explode() {
  ended_ = true;
  Scene& s = scene();
  links::CameraShake(s, explosionShake_Strength, explosionShake_Duration);
  CopyPools& pools = CopyPoolsOf(s);
  if (!explosionVfx.empty()) pools.Take(explosionVfx, target);
  if (!fireAreaPrefab.empty()) pools.Take(fireAreaPrefab, target);
  PlaySoundClip(explosionSound);
  RemoveMark();
  Recycle(&gameObject());
}

void FireMortarEnemyProjectile::DestroyObj() {
  if (Ended()) return;
  ended_ = true;
  RemoveMark();
  Recycle(&gameObject());
}

// As any enemy shot, it ends on the player; a shell goes back to its pool.
void FireMortarEnemyProjectile::OnHitPlayer() {
  ended_ = true;
  CancelInvoke();
  RemoveMark();
  Recycle(&gameObject());
}

void FireMortarEnemyProjectile::OnDisable() { RemoveMark(); }

void FireMortarEnemyProjectile::RemoveMark() {
  if (GameObject* mark = targetMark.get()) {
    if (auto* zone = mark->GetComponentInChildren<DangerZone>(true)) zone->active = false;
    Recycle(mark);
  }
  targetMark.Reset();
  markFill_.Reset();
}

}  // namespace rf
