/*
 * Follows the player's critical and weapon-change events and keeps a boost on one gun at a time.
 * The boost feeds on the gun's own events: the end of an overload starts the next one, and the
 * start of a reload completes it.
 */
#include "loadout/friends_pencil_memoricall.h"

#include "loadout/memoricall_run.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {

void FriendsPencilMemoricall::Initialize() {
  Memoricall::Initialize();
  boosted = false;
  player_.Reset();
  gun_.Reset();
}

void FriendsPencilMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  boosted = false;
  player_ = RunPlayer(*this);
  Player* p = player_.get();
  if (!p) return;
  gun_ = p->GetCurrentWeapon();
  p->OnEnterCriticalEvent.Add(this, [this] { OnEnterCritical(); });
  p->OnExitCriticalEvent.Add(this, [this] { OnExitCritical(); });
  p->OnWeaponChangeEvent.Add(this, [this] { OnWeaponChange(); });
}

void FriendsPencilMemoricall::OnMemoricallDeactivate() {
  if (Player* p = player_.get()) {
    p->OnEnterCriticalEvent.RemoveAll(this);
    p->OnExitCriticalEvent.RemoveAll(this);
    p->OnWeaponChangeEvent.RemoveAll(this);
  }
  // Has to run before gun_ is reset, because the gun's listeners are removed through that handle.
  OnExitCritical();
  player_.Reset();
  gun_.Reset();
}

void FriendsPencilMemoricall::OnEnterCritical() {
  if (boosted) return;
  Weapon* gun = gun_.get();
  if (!gun) return;
  boosted = true;
  // The listeners sit on this gun's own events, so the gun is there whenever they run.
  gun->OnOverLoadEnd.Add(this, [gun] { gun->ActivateOverLoad(); });
  gun->OnStartReloadEvent.Add(this, [gun] { gun->ReloadComplete(); });
  // The listeners act on later events only, so the first overload and a reload already under way
  // are handled here directly.
  gun->ActivateOverLoad();
  gun->ReloadComplete();
}

void FriendsPencilMemoricall::OnExitCritical() {
  if (!boosted) return;
  if (Weapon* gun = gun_.get()) {
    gun->OnOverLoadEnd.RemoveAll(this);
    gun->OnStartReloadEvent.RemoveAll(this);
  }
  boosted = false;
}

void FriendsPencilMemoricall::OnWeaponChange() {
  // OnExitCritical clears boosted, so the value is saved first. That call also has to come before
  // gun_ is replaced, or the old gun would keep its listeners.
  bool was = boosted;
  OnExitCritical();
  if (Player* p = player_.get()) gun_ = p->GetCurrentWeapon();
  if (was) OnEnterCritical();
}

}  // namespace rf
