/*
 * Passes the blade's trigger contacts to the katana found among its parents at Awake.
 */
#include "weapons/katana_blade.h"

#include "weapons/katana.h"

namespace rf {

void KatanaBlade::Awake() { katana = RefTo(GetComponentInParent<Katana>()); }

void KatanaBlade::OnTriggerEnter(Collider& other) {
  if (katana) katana->OnBladeContact(other);
}

}  // namespace rf
