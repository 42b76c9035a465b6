#pragma once
// A gun lying in the arena (template "Weapon Holder Item"): offers one gun of
// the unlocked ones at the level the player had when the holder was set up.
// While the player's item collector overlaps it, the HUD's get button shows
// the gun; taking it switches the player's gun of the same id (the player
// carries one of each) to that level.
//
// Set-up runs 0.01 s after the holder appears ("lateInIt"), so that whoever
// made it can first ask for a gun other than the one in hand
// (setNewWeaponTrue). Its lifetime is stretched by the player's item
// durability; "OnWeaponGet" ends it (taken or expired) with the shrink-away.
//
// Object layout: the root carries this and a trigger collider; child
// "Sprite" (the bobbing picture, a GunPicture) and child "Level" (a
// WorldText with the offered level).
#include <string>

#include "platform/handle.h"
#include "platform/name.h"
#include "run/run_parts.h"
#include "weapons/lying_pickup.h"

namespace rf {

class GunPicture;
class PlayerItemManager;
class WorldText;

class WeaponHolderItem : public LyingPickup, public IGunHolder {
  RF_COMPONENT(WeaponHolderItem)
 public:
  WeaponHolderItem() : LyingPickup(20) {}

  // Chosen at set-up.
  // Kept names: a holder set up mid-stage copies no text.
  Name weaponObject;  // the offered gun's template
  Name weaponId;      // its WeaponID
  Name icon;          // its weaponIcon
  int gunLevel = 0;   // the level the gun has when taken
  bool onlyNewWeapon = false;
  Ref<WorldText> gunLevelText;

  const std::string& GetWeaponObject() const { return weaponObject.str(); }
  const std::string& GetIcon() const { return icon.str(); }
  bool isSetUp() const { return initialised_; }

  void setNewWeaponTrue() override { onlyNewWeapon = true; }
  // Starts the shrink-away (taken, or its lifetime ran out); a holder in
  // range leaves the player's list at once.
  void OnWeaponGet();

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDestroy() override;

 protected:
  void SetUp() override;

 private:
  void Leave();
  bool inRange_ = false;
  Ref<PlayerItemManager> items_;  // the list it was entered into
};

}  // namespace rf
