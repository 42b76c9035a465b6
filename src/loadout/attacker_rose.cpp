/*
 * Runs the whole life of a rose as one sequence started each time the object is enabled: it grows,
 * fires its shells one after another, withers and hands itself back to its pool. Because the same
 * object is used again, OnEnable has to undo whatever the last life left behind. Each shell is
 * taken from the scene's pools and launched here, and from then on it looks after itself.
 */
#include "loadout/attacker_rose.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "loadout/attacker_rose_projectile.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {

void AttackerRose::Tune(Tuner& t) {
  constexpr Range kSeconds{0, 600};
  t("projectilePrefab", projectilePrefab)("growScale", growScale, Range{0, 100})(
      "roseHeadTargetScale", roseHeadTargetScale, Range{0, 100})("growTime", growTime, Range{0.01, 600})(
      "roseHead", roseHead)("firePos", firePos)("projectileAirTime", projectileAirTime, kSeconds)(
      "projectileAirHight", projectileAirHight, Range{-100, 100})("projectileCount", projectileCount, Range{0, 64})(
      "attackRadiusX", attackRadiusX, Range{0, 100})("attackRadiusY", attackRadiusY, Range{0, 100})(
      "delayBetweenAttack", delayBetweenAttack, Range{0.01, 600})("growSound", growSound)("fireSound", fireSound);
}

void AttackerRose::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "roseHead", roseHead, problems);
  NeedChild(*this, "firePos", firePos, problems);
}

void AttackerRose::Awake() {
  // Read once, before any swelling, so that OnEnable has the true resting size to go back to.
  if (GameObject* head = gameObject().Find(roseHead)) headScale_ = head->localScale();
}

// Made (or taken again from its pool): grows from nothing.
void AttackerRose::OnEnable() {
  firedShells = 0;
  // A rose put away in mid-swell would otherwise start its next life with an enlarged head, and
  // RoseGrowUp would take that as the resting size.
  if (GameObject* head = gameObject().Find(roseHead)) head->SetLocalScale(headScale_);
  // Shrunk before the sequence starts, so the full-sized rose does not show first.
  gameObject().SetLocalScale({0, 0});
  PlaySoundClip(growSound);
  StartSequence("RoseGrowUp", RoseGrowUp());
}

Vec2 AttackerRose::GetRandomPositionAround(Vec2 center, float maxX, float maxY) {
  // Each axis is drawn on its own, so the spots fill a rectangle: with 4 and 2, up to 4 to either
  // side and 2 up or down. x is drawn before y, an order the random stream's results depend on.
  float x = Random::Range(-maxX, maxX);
  float y = Random::Range(-maxY, maxY);
  return center + Vec2{x, y};
}

// Grow, then swell - fire - relax for each shell, then wither and go.
Sequence AttackerRose::RoseGrowUp() {
  // With growTime 1, six shells and delayBetweenAttack 0.2, a life lasts about 1 + 6 * (0.2 + 0.1)
  // + 1 = 3.8 s, plus the rounding of each phase up to whole frames.
  GameObject& self = gameObject();
  for (float t = 0; t < 1;) {
    self.SetLocalScale(growScale * std::clamp(t, 0.0f, 1.0f));
    t += Time::deltaTime() / growTime;
    co_await NextFrame();
  }
  // The loop ends without drawing t = 1, so the exact end size is set here; the swell and relax
  // loops are closed off the same way.
  self.SetLocalScale(growScale);
  GameObject* head = self.Find(roseHead);
  Vec2 s0 = head ? head->localScale() : Vec2{1, 1};
  // Without a head there is nothing to fire from, so the rose just grows and withers.
  for (int shot = 0; shot < projectileCount && head; ++shot) {
    for (float t = 0; t < 1;) {
      head->SetLocalScale(s0 + (roseHeadTargetScale - s0) * std::clamp(t, 0.0f, 1.0f));
      t += Time::deltaTime() / delayBetweenAttack;
      co_await NextFrame();
    }
    head->SetLocalScale(roseHeadTargetScale);
    FireShell(*head);
    for (float t = 1; t > 0;) {
      head->SetLocalScale(s0 + (roseHeadTargetScale - s0) * std::clamp(t, 0.0f, 1.0f));
      // Relaxing takes half as long as swelling: 0.1 s after a swell of 0.2 s.
      t -= Time::deltaTime() / (0.5f * delayBetweenAttack);
      co_await NextFrame();
    }
    head->SetLocalScale(s0);
  }
  for (float t = 1; t > 0;) {
    self.SetLocalScale(growScale * std::clamp(t, 0.0f, 1.0f));
    t -= Time::deltaTime() / growTime;
    co_await NextFrame();
  }
  // Has to come last: from here the pool may hand this object out as a new rose.
  Recycle(&self);
}

// A shell from the scene's pools at the fire point, lobbed from the head to a
// random spot around it.
void AttackerRose::FireShell(GameObject& head) {
  // Counted and heard before the template check, so a rose without a shell template still goes
  // through its shots.
  ++firedShells;
  PlaySoundClip(fireSound);
  if (projectilePrefab.empty()) return;
  GameObject* at = gameObject().Find(firePos);
  // The shell is made at the fire point, but Launch moves it to this head position at once, so the
  // arc and the random spot are both measured from the head.
  Vec2 from = head.position();
  float rotation = Templates::RootRotation(Templates::Get(projectilePrefab));
  GameObject* shell =
      CopyPoolsOf(scene()).Take(projectilePrefab, at ? at->position() : from, rotation, links::ObjectsParent(scene()));
  if (auto* p = shell->GetComponent<AttackerRoseProjectile>())
    p->Launch(from, GetRandomPositionAround(from, attackRadiusX, attackRadiusY), projectileAirTime, projectileAirHight);
}

void AttackerRose::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(gameObject().localScale());
  h.Add(firedShells);
}

}  // namespace rf
