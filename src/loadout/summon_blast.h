#pragma once
// What the memoricalls' summons share: the level-scaled value of a base
// figure, the blast that hurts every enemy hitbox in a circle, and the
// flash that shows how far a blast reaches.
#include <string_view>
#include <type_traits>

#include "common/damageable.h"
#include "common/tags.h"
#include "platform/physics.h"
#include "platform/vec2.h"

namespace rf {

class Collider;
class GameObject;
class Scene;

// base + base * (perLevelPercent / 100 * level): a companion's figure at the player's level.
inline float LevelScaled(float base, float perLevelPercent, int level) {
  return base + base * (perLevelPercent / 100.0f * static_cast<float>(level));
}

// A blast of `radius` and knock-back `power` at `center`: every collider
// tagged "Enemy Hitbox" in the circle (but `skip`, the blaster's own hitbox)
// has the damageable on its parent pushed with power * (1 - d / radius) away
// from the centre (no push from the very centre), then handed to `hurt`.
template <class Hurt>
void SummonBlast(Scene& scene, Vec2 center, float radius, float power, const Collider* skip, Hurt&& hurt) {
  // One pointer for the radial effect to carry, so that a blast allocates nothing.
  struct Blast {
    const Collider* skip;
    float power;
    std::remove_reference_t<Hurt>* hurt;
  } blast{skip, power, &hurt};
  Physics::RadialEffect(scene, center, radius, power, tags::kEnemyHitbox, [b = &blast](const RadialHit& hit) {
    if (hit.collider == b->skip) return;
    IDamageable* target = DamageableOn(hit.parent);
    if (!target) return;
    target->GetKnockBack(b->power * hit.factor, hit.direction);
    (*b->hurt)(*target);
  });
}

// The blast's flash from the scene's copy pools at `at`, its template scale
// times `radius` (a flash of radius 1 so shows the blast's reach); nothing
// for an empty name.
void BlastFlash(Scene& scene, std::string_view flash, Vec2 at, float radius);

}  // namespace rf
