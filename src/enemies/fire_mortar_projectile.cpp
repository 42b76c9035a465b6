#include "enemies/fire_mortar_projectile.h"

#include <algorithm>
#include <cmath>

#include "enemies/danger_zone.h"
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
  if (!targetMarkPrefab.empty() && totalDistance > 0)
    if (GameObject* mark = Templates::Instantiate(targetMarkPrefab, target, 0, nullptr, &scene())) {
      targetMark = mark;
      if (auto* zone = mark->GetComponentInChildren<DangerZone>(true)) zone->active = true;
    }
}

Vec2 FireMortarEnemyProjectile::ArcPoint(float t) const {
  float k = std::clamp(t, 0.0f, 1.0f);
  return firePos + (target - firePos) * k + normal * (std::sin(k * kPi) * curveHeight);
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
  if (GameObject* mark = targetMark.get())
    if (GameObject* fill = mark->Find("Fill")) fill->SetLocalScale({t, t});
}

void FireMortarEnemyProjectile::Explode() {
  ended_ = true;
  Scene& s = scene();
  links::CameraShake(s, explosionShake_Strength, explosionShake_Duration);
  if (!explosionVfx.empty()) Templates::Instantiate(explosionVfx, target, 0, nullptr, &s);
  if (!fireAreaPrefab.empty()) Templates::Instantiate(fireAreaPrefab, target, 0, nullptr, &s);
  PlaySoundClip(explosionSound);
  RemoveMark();
  Destroy(&gameObject());
}

void FireMortarEnemyProjectile::DestroyObj() {
  if (Ended()) return;
  ended_ = true;
  RemoveMark();
  Destroy(&gameObject());
}

void FireMortarEnemyProjectile::OnHitPlayer() {
  RemoveMark();
  EnemyProjectile::OnHitPlayer();
}

void FireMortarEnemyProjectile::OnDisable() { RemoveMark(); }

void FireMortarEnemyProjectile::RemoveMark() {
  if (GameObject* mark = targetMark.get()) {
    if (auto* zone = mark->GetComponentInChildren<DangerZone>(true)) zone->active = false;
    Destroy(mark);
  }
  targetMark.Reset();
}

}  // namespace rf
