#pragma once
// What the memoricalls' summons share: damage that grows with the player's
// level, the blast that pushes and hurts every enemy around a point, and
// the pick of a random enemy near the player.
#include <string>
#include <vector>

#include "common/damageable.h"
#include "platform/scene.h"
#include "platform/vec2.h"

namespace rf {

class Collider;
class Tuner;

namespace summons {

// base + base * (perLevelPercent / 100 * level).
float LevelScaled(float base, float perLevelPercent, int level);
// The player's level in `scene` (0 without a level manager).
int PlayerLevel(Scene& scene);

// Which way a blast pushes: away from its centre, or in towards it.
enum class BlastPush { Out, In };

// Every enemy hitbox overlapping the circle of `radius` around `centre`
// (its parent's damageable) is pushed with power * (1 - d / radius), d being
// the distance to the hitbox, along the unit vector from the centre to it
// (or from it to the centre for BlastPush::In; no direction at the very
// centre), then takes `damage` of `type`. Returns how many were hit.
int Blast(Scene& scene, Vec2 centre, float radius, float power, float damage, DamageType type,
          BlastPush push = BlastPush::Out);

// Damage without a push to every enemy hitbox within `radius` of `centre`,
// and a frost slow when `frostPercent` is above 0. Returns how many were hit.
int HitAround(Scene& scene, Vec2 centre, float radius, float damage, float frostPercent = 0, float frostDuration = 0);

// The position of an enemy hitbox picked uniformly (one integer draw over
// their count) among those overlapping the circle of `radius` around
// `around`; false, and no draw, when there is none. `found` is the caller's
// list, kept so that a pick made often allocates nothing once it has grown.
bool RandomEnemyWithin(Scene& scene, Vec2 around, float radius, std::vector<Collider*>& found, Vec2& at);

// A memoricall's tuning field that names the template it makes: content
// that names no template there is refused, naming the field.
void TuneTemplateName(Tuner& t, const char* key, std::string& name);

}  // namespace summons
}  // namespace rf
