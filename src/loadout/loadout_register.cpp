/*
 * Fills two separate registries, Components with component types and Memoricalls with named
 * factories, and then installs one hook that the drone specialist upgrade uses. RegisterLoadout
 * has to run before anything asks for one of these types or kinds. The registrations only store
 * types and factories: no component or memoricall is created here.
 */
#include "loadout/loadout_register.h"

#include "loadout/aid_kit_memoricall.h"
#include "loadout/attacker_drone.h"
#include "loadout/broken_camera_memoricall.h"
#include "loadout/broken_egg_memoricall.h"
#include "loadout/broken_mirror_memoricall.h"
#include "loadout/burnt_doll_memoricall.h"
#include "loadout/defender_drone.h"
#include "loadout/dried_flower_memoricall.h"
#include "loadout/eraser_memoricall.h"
#include "loadout/flower_crown_memoricall.h"
#include "loadout/friends_diary_memoricall.h"
#include "loadout/friends_pencil_memoricall.h"
#include "loadout/frost_bird.h"
#include "loadout/healer_drone.h"
#include "loadout/hot_zone.h"
#include "loadout/lightning.h"
#include "loadout/memorical_ui_holder.h"
#include "loadout/memoricall_icon.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/mini_drone.h"
#include "loadout/mud_coin_memoricall.h"
#include "loadout/mushroom_memoricall.h"
#include "loadout/old_ball_memoricall.h"
#include "loadout/paper_boat_memoricall.h"
#include "loadout/player_item_manager.h"
#include "loadout/pumice_necklace_memoricall.h"
#include "loadout/shield_ball_player.h"
#include "loadout/shovel_memoricall.h"
#include "loadout/water_bottle_memoricall.h"
#include "loadout/water_bucket_memoricall.h"
#include "loadout/weapon_holder_item.h"
#include "loadout/wooden_gun.h"
#include "platform/templates.h"
#include "loadout/attacker_rose.h"
#include "loadout/attacker_rose_projectile.h"
#include "loadout/paint_can.h"
#include "loadout/paint_can_memoricall.h"
#include "loadout/pine_fruit.h"
#include "loadout/pine_fruit_memoricall.h"
#include "loadout/scarecrow.h"
#include "loadout/scarecrow_memoricall.h"
#include "loadout/village_soil_memoricall.h"
#include "player/upgrades/drone_specialist_upgrade.h"

namespace rf {

void RegisterLoadout() {
  // A component is registered by its type alone, with no name or factory written here, whereas a
  // memoricall kind below needs both.
  Components::Register<PlayerItemManager>();
  Components::Register<WeaponHolderItem>();
  Components::Register<MemoricallItemHolder>();
  Components::Register<MemoricalUiHolder>();
  Components::Register<MemoricallIconView>();
  Components::Register<MemoricallPicture>();
  Components::Register<HotZone>();
  Components::Register<FrostBird>();
  Components::Register<Lightning>();
  Components::Register<ShieldBallPlayer>();
  // The string is the key and the lambda the factory: it captures nothing and makes a new object
  // at each call, which the caller then owns through the unique_ptr. The compiler doesn't compare
  // the string with the class, so renaming a class leaves its kind under the old name until the
  // string is changed too.
  Memoricalls::RegisterKind("BrokenCameraMemoricall", [] { return std::make_unique<BrokenCameraMemoricall>(); });
  Memoricalls::RegisterKind("BrokenEggMemoricall", [] { return std::make_unique<BrokenEggMemoricall>(); });
  Memoricalls::RegisterKind("BrokenMirrorMemoricall", [] { return std::make_unique<BrokenMirrorMemoricall>(); });
  Memoricalls::RegisterKind("MushroomMemoricall", [] { return std::make_unique<MushroomMemoricall>(); });
  Memoricalls::RegisterKind("OldBallMemoricall", [] { return std::make_unique<OldBallMemoricall>(); });
  Memoricalls::RegisterKind("AidKitMemoricall", [] { return std::make_unique<AidKitMemoricall>(); });
  Memoricalls::RegisterKind("DriedFlowerMemoricall", [] { return std::make_unique<DriedFlowerMemoricall>(); });
  Memoricalls::RegisterKind("EraserMemoricall", [] { return std::make_unique<EraserMemoricall>(); });
  Memoricalls::RegisterKind("FlowerCrownMemoricall", [] { return std::make_unique<FlowerCrownMemoricall>(); });
  Memoricalls::RegisterKind("FriendsPencilMemoricall", [] { return std::make_unique<FriendsPencilMemoricall>(); });
  Memoricalls::RegisterKind("MudCoinMemoricall", [] { return std::make_unique<MudCoinMemoricall>(); });
  Memoricalls::RegisterKind("PaperBoatMemoricall", [] { return std::make_unique<PaperBoatMemoricall>(); });
  Memoricalls::RegisterKind("PumiceNecklaceMemoricall", [] { return std::make_unique<PumiceNecklaceMemoricall>(); });
  Memoricalls::RegisterKind("ShovelMemoricall", [] { return std::make_unique<ShovelMemoricall>(); });
  Memoricalls::RegisterKind("WaterBucketMemoricall", [] { return std::make_unique<WaterBucketMemoricall>(); });
  // This kind's name lacks the "Memoricall" ending that the other kinds have, so a name built by
  // adding that ending wouldn't find it.
  Memoricalls::RegisterKind("WoodenGun", [] { return std::make_unique<WoodenGun>(); });
  // PaintCan, PineFruit and Scarecrow are component types, while the memoricalls named after them
  // are kinds registered further down. Neither call covers the other, so such a pair needs an
  // entry in both registries.
  Components::Register<PaintCan>();
  Components::Register<PineFruit>();
  Components::Register<Scarecrow>();
  Components::Register<AttackerRose>();
  Components::Register<AttackerRoseProjectile>();
  // make_unique constructs the object, so each factory needs the full class and not just a forward
  // declaration: a new kind takes an include above as well as a line here.
  Memoricalls::RegisterKind("PaintCanMemoricall", [] { return std::make_unique<PaintCanMemoricall>(); });
  Memoricalls::RegisterKind("PineFruitMemoricall", [] { return std::make_unique<PineFruitMemoricall>(); });
  Memoricalls::RegisterKind("ScarecrowMemoricall", [] { return std::make_unique<ScarecrowMemoricall>(); });
  Memoricalls::RegisterKind("VillageSoilMemoricall", [] { return std::make_unique<VillageSoilMemoricall>(); });
  Memoricalls::RegisterKind("BurntDollMemoricall", [] { return std::make_unique<BurntDollMemoricall>(); });
  Memoricalls::RegisterKind("FriendsDiaryMemoricall", [] { return std::make_unique<FriendsDiaryMemoricall>(); });
  Memoricalls::RegisterKind("WaterBottleMemoricall", [] { return std::make_unique<WaterBottleMemoricall>(); });
  Components::Register<AttackerDrone>();
  Components::Register<DefenderDrone>();
  Components::Register<HealerDrone>();
  // Of the four drone types registered here, this is the one the hook below looks for.
  Components::Register<MiniDrone>();
  // The drone specialist upgrade's drones take their place beside the player from here.
  DroneSpecialistUpgrade::DroneSetup() = [](GameObject& drone, Vec2 targetOffset) {
    // A drone object without a MiniDrone is left as it is and its offset goes unused. The lambda
    // captures nothing, so the stored hook stays valid after RegisterLoadout has returned.
    // Assigning it replaces whatever hook was set before.
    if (auto* mini = drone.GetComponent<MiniDrone>()) mini->Setup(targetOffset);
  };
}

}  // namespace rf
