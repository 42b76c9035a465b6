#include "bosses/fire_child.h"

#include <algorithm>
#include <cmath>

#include "bosses/fire_phantom_boss.h"
#include "common/tags.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tuning.h"

namespace rf {
namespace {
constexpr float kReach = 0.4f;  // the child's reach without a hitbox circle
}

void FireChild::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("warningObj", warningObj)("amountHealing", amountHealing, Range{0, 1e6})("fireAreaPrefab", fireAreaPrefab);
}

void FireChild::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "warningObj", warningObj, problems);
}

void FireChild::OnEnable() {
  Init();
  fireBoss = scene().FindObjectOfType<FirePhantomBoss>();
  goingToBoss = false;
  ShowMarker(warningObj, false);
  currentTarget = player;
}

void FireChild::GoToBoss() {
  FirePhantomBoss* boss = fireBoss.get();
  if (!boss) return;  // the boss is gone: the child keeps its way
  currentTarget = &boss->gameObject();
  goingToBoss = true;
  ShowMarker(warningObj, true);
}

void FireChild::Update() {
  if (dead) return;
  OnUpdate();
  if (GameObject* target = currentTarget.get()) lastDestination_ = target->position();
  SetNavMeshTarget(lastDestination_);
  if (goingToBoss && fireBoss && TouchingBoss()) {
    fireBoss->Heal(amountHealing);
    OnDeath();
  }
}

void FireChild::SetEnemySpriteDirection() {
  if (!goingToBoss) {
    Enemy::SetEnemySpriteDirection();
    return;
  }
  FirePhantomBoss* boss = fireBoss.get();
  if (!boss || dontAllowChangeFacing) return;
  float x = gameObject().position().x, bx = boss->gameObject().position().x;
  if (x != bx) facingLeft = x > bx;
  gameObject().SetLocalScale(Faced(gameObject().localScale()));
}

// Hitboxes do not meet each other in the physics, so the child looks for
// the boss's hitbox around its own. The children share one list for the
// query (main thread only): a new child makes none.
bool FireChild::TouchingBoss() {
  static std::vector<Collider*> touching_;
  Vec2 at = gameObject().position();
  float reach = kReach;
  if (GameObject* box = gameObject().Find("Hitbox"))
    if (auto* circle = box->GetComponent<CircleCollider>()) {
      Vec2 s = box->lossyScale();
      reach = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    }
  Physics::OverlapCircle(scene(), at, reach, touching_);
  FirePhantomBoss* boss = fireBoss.get();
  for (Collider* c : touching_)
    if (c->CompareTag(tags::kEnemyHitbox) && boss->IsHitbox(*c)) return true;
  return false;
}

void FireChild::OnDeath() {
  Vec2 at = gameObject().position();
  Enemy::OnDeath();
  if (!fireAreaPrefab.empty()) CopyPoolsOf(scene()).Take(fireAreaPrefab, at);
}

}  // namespace rf
