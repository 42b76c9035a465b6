// The HUD's gun display, read from the gun itself.
#include "ui/presentor.h"
#include "weapons/weapon.h"

namespace rf {

void Presentor::SetCurrentGunInfo(Weapon* weapon) {
  if (!weapon) return;
  SetCurrentGunInfo(weapon->weaponIcon, weapon->gunLevel);
}

}  // namespace rf
