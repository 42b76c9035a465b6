/*
 * Set-up picks an unlocked gun, fixes its level, fills in the picture and text, and starts the
 * lifetime timer. Trigger contacts then enter the holder into the collector's item manager and
 * take it out again. The inRange_ flag and items_ handle record that entry, and every way out goes
 * through Leave, so each entry is withdrawn once.
 */
#include "loadout/weapon_holder_item.h"

#include "common/shop_manager.h"
#include "common/tags.h"
#include "loadout/player_item_manager.h"
#include "platform/collider.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/gun_icon.h"
#include "weapons/weapon.h"

namespace rf {

void WeaponHolderItem::Tune(Tuner& t) { LyingPickup::Tune(t); }

void WeaponHolderItem::Awake() {
  LyingPickup::Awake();
  // SetUp schedules this operation by name alone, so it has to be bound beforehand.
  BindOperation("OnWeaponGet", [this] { OnWeaponGet(); });
  if (GameObject* level = gameObject().Find("Level")) gunLevelText = level->GetComponent<WorldText>();
}

void WeaponHolderItem::SetUp() {
  Player* p = scene().FindObjectOfType<Player>();
  Weapon* inHand = p ? p->GetCurrentWeapon() : nullptr;
  const ShopManager& shop = ShopManager::Instance();
  // The id of the gun in hand goes along with onlyNewWeapon, which therefore has to be set before
  // set-up runs. With no offer, the template name and id become empty.
  const ShopManager::WeaponProperties* offered =
      shop.PossibleRandomWeapon(onlyNewWeapon, inHand ? std::string_view(inHand->WeaponID) : std::string_view());
  weaponObject = offered ? std::string_view(offered->WeaponPrefab) : std::string_view();
  weaponId = offered ? std::string_view(offered->ID) : std::string_view();
  // The picture is the one of the player's own gun of that id (every unlocked gun is carried).
  icon = weaponId;
  if (p)
    for (Weapon* w : p->weapons)
      if (w->WeaponID == weaponId) icon = std::string_view(w->weaponIcon);
  // The level is fixed now: a level-up before the gun is taken does not raise it.
  auto* levels = p ? p->GetComponent<PlayerLevelManager>() : nullptr;
  gunLevel = levels ? levels->currentLevel : 0;
  if (WorldText* text = gunLevelText.get()) text->text = std::to_string(gunLevel);
  if (GameObject* sprite = SpriteObject.get())
    if (auto* picture = sprite->GetComponent<GunPicture>()) picture->SetIcon(icon);
  // The stretch must come before Invoke, which takes the delay from it: 20 s with a multiplier of
  // 1.5 becomes 30 s. A second run would multiply it again.
  if (p) lifeDuration *= p->GetItemDurabilityMultyPlier();
  Invoke("OnWeaponGet", lifeDuration);
}

void WeaponHolderItem::OnTriggerEnter(Collider& other) {
  // While the holder is already listed, further contacts do not enter it again.
  if (inRange_ || !Touched(other)) return;
  PlayerItemManager* items = PlayerItemManager::Of(other);
  if (!items) return;
  inRange_ = true;
  items_ = items;
  items->InWeaponHolderArea(this);
}

void WeaponHolderItem::OnTriggerExit(Collider& other) {
  if (other.CompareTag(tags::kPlayerItemCollector)) Leave();
}

void WeaponHolderItem::OnWeaponGet() {
  DestroyObject();
  Leave();
}

// A holder that goes while offered is no longer offered.
void WeaponHolderItem::OnDestroy() { Leave(); }

void WeaponHolderItem::Leave() {
  // Trigger exit, OnWeaponGet and destruction can follow one another; after the first of them the
  // cleared flag turns the later calls into nothing.
  if (!inRange_) return;
  inRange_ = false;
  if (PlayerItemManager* items = items_.get()) items->OutOfWeaponHolderArea(this);
}

}  // namespace rf
