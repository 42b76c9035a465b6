#include "loadout/loadout_register.h"

#include "loadout/broken_camera_memoricall.h"
#include "loadout/broken_egg_memoricall.h"
#include "loadout/broken_mirror_memoricall.h"
#include "loadout/frost_bird.h"
#include "loadout/hot_zone.h"
#include "loadout/lightning.h"
#include "loadout/memorical_ui_holder.h"
#include "loadout/memoricall_icon.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/mushroom_memoricall.h"
#include "loadout/old_ball_memoricall.h"
#include "loadout/player_item_manager.h"
#include "loadout/shield_ball_player.h"
#include "loadout/weapon_holder_item.h"
#include "platform/templates.h"

namespace rf {

void RegisterLoadout() {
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
  Memoricalls::RegisterKind("BrokenCameraMemoricall", [] { return std::make_unique<BrokenCameraMemoricall>(); });
  Memoricalls::RegisterKind("BrokenEggMemoricall", [] { return std::make_unique<BrokenEggMemoricall>(); });
  Memoricalls::RegisterKind("BrokenMirrorMemoricall", [] { return std::make_unique<BrokenMirrorMemoricall>(); });
  Memoricalls::RegisterKind("MushroomMemoricall", [] { return std::make_unique<MushroomMemoricall>(); });
  Memoricalls::RegisterKind("OldBallMemoricall", [] { return std::make_unique<OldBallMemoricall>(); });
}

}  // namespace rf
