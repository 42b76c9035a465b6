/*
 * Moves an object along a timed arc and, when a prefab is set, leaves an enemy where it lands.
 * Launch stores the flight and raises isFlying, which gates Update; Update then advances
 * elapsedTime, places the object through PointAt and calls Land once the flight fraction reaches
 * 1. Land clears the flag before it recycles the object, so a copy used again stays idle until the
 * next Launch.
 */
#include "bosses/tree_boss_seed.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void TreeBossSeed::Tune(Tuner& t) {
  t("rotateSpeed", rotateSpeed, Range{-36000, 36000})("spriteRenderer", spriteRenderer)("spawnVfx", spawnVfx)(
      "treeChildPrefab", treeChildPrefab)("summonSound", summonSound);
}

void TreeBossSeed::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "spriteRenderer", spriteRenderer, problems);
}

void TreeBossSeed::Launch(Vec2 start, Vec2 target, float duration, float height) {
  startPos = start;
  targetPos = target;
  flightDuration = duration;
  arcHeight = height;
  elapsedTime = 0;
  isFlying = true;
  gameObject().SetPosition(start);
}

Vec2 TreeBossSeed::PointAt(float t) const {
  // The factor 4 makes arcHeight the peak of the lift: at t = 0.5 it is 4 * h * 0.5 * 0.5 = h, and
  // at t = 0 and t = 1 it is zero, so both endpoints are met.
  return startPos + (targetPos - startPos) * t + Vec2{0, 4 * arcHeight * t * (1 - t)};
}

void TreeBossSeed::Update() {
  if (!isFlying) return;
  float dt = Time::deltaTime();
  if (GameObject* s = spriteRenderer.empty() ? nullptr : gameObject().Find(spriteRenderer))
    s->SetLocalRotation(s->localRotation() + rotateSpeed * dt);
  elapsedTime += dt;
  // A zero or negative duration counts as a finished flight, which avoids the division and lands
  // the seed on its first Update.
  float t = flightDuration > 0 ? std::clamp(elapsedTime / flightDuration, 0.0f, 1.0f) : 1.0f;
  gameObject().SetPosition(PointAt(t));
  if (t >= 1) Land();
}

// Grows into a tree child where it fell, and is gone.
void TreeBossSeed::Land() {
  isFlying = false;
  Vec2 at = gameObject().position();
  if (!spawnVfx.empty()) CopyPoolsOf(scene()).Take(spawnVfx, at);
  if (!treeChildPrefab.empty())
    if (GameObject* o = Templates::Instantiate(treeChildPrefab, at, 0, nullptr, &scene()))
      if (auto* child = o->GetComponent<Enemy>()) child->InitializeHP(1);
  PlaySoundClip(summonSound);
  Recycle(&gameObject());
}

void TreeBossSeed::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(isFlying);
}

}  // namespace rf
