#include "loadout/loadout_register.h"

#include "loadout/attacker_drone.h"
#include "loadout/defender_drone.h"
#include "loadout/healer_drone.h"
#include "loadout/memorical_ui_holder.h"
#include "loadout/memoricall_icon.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/mini_drone.h"
#include "loadout/player_item_manager.h"
#include "loadout/weapon_holder_item.h"
#include "platform/templates.h"
#include "player/upgrades/drone_specialist_upgrade.h"

namespace rf {

void RegisterLoadout() {
  Components::Register<PlayerItemManager>();
  Components::Register<WeaponHolderItem>();
  Components::Register<MemoricallItemHolder>();
  Components::Register<MemoricalUiHolder>();
  Components::Register<MemoricallIconView>();
  Components::Register<MemoricallPicture>();
  Components::Register<AttackerDrone>();
  Components::Register<DefenderDrone>();
  Components::Register<HealerDrone>();
  Components::Register<MiniDrone>();
  // The drone specialist upgrade's drones take their place beside the player from here.
  DroneSpecialistUpgrade::DroneSetup() = [](GameObject& drone, Vec2 targetOffset) {
    if (auto* mini = drone.GetComponent<MiniDrone>()) mini->Setup(targetOffset);
  };
}

}  // namespace rf
