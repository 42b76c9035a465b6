#pragma once
// The player as its guns and the pickups see it: which gun is out, whether
// the trigger is held, whether play is frozen, the reload button, and what
// a pickup changes. The player controller (player/player.h) implements it.
#include "platform/event.h"

namespace rf {

class GameObject;
class Weapon;

class IWeaponOwner {
 public:
  virtual ~IWeaponOwner() = default;
  // The player's root object.
  virtual GameObject& PlayerObject() = 0;
  virtual Weapon* GetCurrentWeapon() const = 0;
  // The trigger is held (by hand, or by auto-aim on a target).
  virtual bool IsShooting() const = 0;
  // Frozen at a stage's end: no input, no fire.
  virtual bool GetStopBoolean() const = 0;
  // Raised when the reload button is pressed (every carried gun listens).
  virtual Event<>& GetReloadButton() = 0;
  // Hit points a healing pickup gives.
  virtual float GetHealingAmount() const = 0;
  // Factor on how long a pickup lies on the floor.
  virtual float GetItemDurabilityMultyPlier() const = 0;
  virtual void GetHealingItem(float healAmount) = 0;
};

}  // namespace rf
