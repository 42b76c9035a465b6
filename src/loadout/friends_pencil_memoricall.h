#pragma once
// The friend's pencil: while the player is in critical state (health 1 or
// less), the gun in hand stays overloaded and every reload it starts is
// over at once. Changing guns while critical moves the boost to the new gun.
#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Player;
class Weapon;

class FriendsPencilMemoricall : public Memoricall {
 public:
  // ---- Run state.
  bool boosted = false;

  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // The player's health fell to critical: the current gun is boosted.
  void OnEnterCritical();
  // The player's health is above critical again: the boost ends (an
  // overload already running runs out by itself).
  void OnExitCritical();
  // The player changed guns: a boost moves to the new one.
  void OnWeaponChange();
  Weapon* boostedGun() const { return gun_.get(); }

 private:
  Ref<Player> player_;
  Ref<Weapon> gun_;  // the gun in hand as far as this knows
};

}  // namespace rf
