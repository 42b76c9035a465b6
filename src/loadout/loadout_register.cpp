#include "loadout/loadout_register.h"

#include "loadout/burnt_doll_memoricall.h"
#include "loadout/friends_diary_memoricall.h"
#include "loadout/memorical_ui_holder.h"
#include "loadout/memoricall_icon.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "loadout/water_bottle_memoricall.h"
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
  Memoricalls::RegisterKind("BurntDollMemoricall", [] { return std::make_unique<BurntDollMemoricall>(); });
  Memoricalls::RegisterKind("FriendsDiaryMemoricall", [] { return std::make_unique<FriendsDiaryMemoricall>(); });
  Memoricalls::RegisterKind("WaterBottleMemoricall", [] { return std::make_unique<WaterBottleMemoricall>(); });
}

}  // namespace rf
