/*
 * Finds the damage receiver for a hitbox or an object, treating an object that is being destroyed
 * as having none.
 */
#include "common/damageable.h"

#include "common/tags.h"
#include "platform/collider.h"

namespace rf {

IDamageable* DamageableOn(GameObject* object) {
  if (!object || object->destroying()) return nullptr;
  return object->GetComponent<IDamageable>();
}

IDamageable* FindDamageable(Collider& hitbox) {
  if (!hitbox.CompareTag(tags::kEnemyHitbox)) return nullptr;
  return DamageableOn(hitbox.gameObject().parent());
}

}  // namespace rf
