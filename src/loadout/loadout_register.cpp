#include "loadout/loadout_register.h"

#include "loadout/memorical_ui_holder.h"
#include "loadout/memoricall_icon.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "loadout/weapon_holder_item.h"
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

namespace rf {

void RegisterLoadout() {
  Components::Register<PlayerItemManager>();
  Components::Register<WeaponHolderItem>();
  Components::Register<MemoricallItemHolder>();
  Components::Register<MemoricalUiHolder>();
  Components::Register<MemoricallIconView>();
  Components::Register<MemoricallPicture>();
  Components::Register<PaintCan>();
  Components::Register<PineFruit>();
  Components::Register<Scarecrow>();
  Components::Register<AttackerRose>();
  Components::Register<AttackerRoseProjectile>();
  Memoricalls::RegisterKind("PaintCanMemoricall", [] { return std::make_unique<PaintCanMemoricall>(); });
  Memoricalls::RegisterKind("PineFruitMemoricall", [] { return std::make_unique<PineFruitMemoricall>(); });
  Memoricalls::RegisterKind("ScarecrowMemoricall", [] { return std::make_unique<ScarecrowMemoricall>(); });
  Memoricalls::RegisterKind("VillageSoilMemoricall", [] { return std::make_unique<VillageSoilMemoricall>(); });
}

}  // namespace rf
