/*
 * Checks each touching collider for a Projectile; the released flag prevents a second release.
 */
#include "bosses/fire_shield.h"

#include "platform/collider.h"
#include "weapons/projectile.h"

namespace rf {

void FireShield::OnTriggerEnter(Collider& other) {
  if (auto* shot = other.GetComponent<Projectile>(); shot && !shot->released) shot->ReleaseProjectile();
}

}  // namespace rf
