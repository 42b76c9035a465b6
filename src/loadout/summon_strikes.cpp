/*
 * Both area attacks hand a small record to a radial physics query, whose callback finds the
 * damageable on each hitbox's parent, applies the effects and counts the hit. Hitboxes without a
 * damageable are neither hurt nor counted. The random pick works on a plain overlap list instead,
 * and the remaining helpers read the level, scale a figure by it and check template names.
 */
#include "loadout/summon_strikes.h"

#include "common/player_level.h"
#include "common/tags.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf::summons {

float LevelScaled(float base, float perLevelPercent, int level) {
  // A base of 20 at 10 percent per level gives 20 + 20 * 0.3 = 26 at level 3.
  return base + base * (perLevelPercent / 100 * static_cast<float>(level));
}

int PlayerLevel(Scene& scene) {
  auto* levels = scene.FindObjectOfType<IPlayerLevel>();
  return levels ? levels->GetPlayerLevel() : 0;
}

namespace {
// What one blast hands each hit; the effect's callback captures only this,
// so a blast allocates nothing.
struct BlastHit {
  float power;
  float damage;
  DamageType type;
  bool pull;
  float frostPercent;
  float frostDuration;
  int count = 0;
};
}  // namespace

int Blast(Scene& scene, Vec2 centre, float radius, float power, float damage, DamageType type, BlastPush push) {
  BlastHit b{power, damage, type, push == BlastPush::In, 0, 0};
  Physics::RadialEffect(scene, centre, radius, power, tags::kEnemyHitbox, [&b](const RadialHit& hit) {
    IDamageable* target = DamageableOn(hit.parent);
    if (!target) return;
    // An inward blast uses the same strength with the direction reversed: power 8 at a quarter of
    // the radius pushes with 8 * 0.75 = 6 either way.
    target->GetKnockBack(b.power * hit.factor, b.pull ? hit.direction * -1.0f : hit.direction);
    target->GetDamage(b.damage, b.type);
    ++b.count;
  });
  return b.count;
}

int HitAround(Scene& scene, Vec2 centre, float radius, float damage, float frostPercent, float frostDuration) {
  // Power is 0 and the callback never calls GetKnockBack, so the targets are not pushed.
  BlastHit b{0, damage, DamageType::normal, false, frostPercent, frostDuration};
  Physics::RadialEffect(scene, centre, radius, 0, tags::kEnemyHitbox, [&b](const RadialHit& hit) {
    IDamageable* target = DamageableOn(hit.parent);
    if (!target) return;
    target->GetDamage(b.damage, DamageType::normal);
    if (b.frostPercent > 0) target->GetFrostEffect(b.frostPercent, b.frostDuration);
    ++b.count;
  });
  return b.count;
}

bool RandomEnemyWithin(Scene& scene, Vec2 around, float radius, std::vector<Collider*>& found, Vec2& at) {
  Physics::OverlapCircle(scene, around, radius, found);
  // Other colliders must go before the draw, or the index could land on something that is not an
  // enemy; with three hitboxes left it is 0, 1 or 2.
  std::erase_if(found, [](Collider* c) { return !c->CompareTag(tags::kEnemyHitbox); });
  if (found.empty()) return false;
  at = found[static_cast<size_t>(Random::Range(0, static_cast<int>(found.size())))]->gameObject().position();
  // Emptying the list keeps its capacity for the next call but leaves no collider pointers behind
  // in it.
  found.clear();
  return true;
}

void TuneTemplateName(Tuner& t, const char* key, std::string& name) {
  t(key, name);
  // Only a name the content itself supplies is checked, and only during a checking pass; a default
  // left in place is not looked up.
  if (t.checking() && t.Has(key) && !Templates::Exists(name)) t.Fail(key, "no template named \"" + name + "\"");
}

}  // namespace rf::summons
