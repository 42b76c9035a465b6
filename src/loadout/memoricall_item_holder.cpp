/*
 * Picks the memoricall a lying holder offers, shows its picture, and tells the player's
 * PlayerItemManager when the item collector comes into range and when it leaves. SetUp settles the
 * offer and starts the lifetime; expiry, destruction and leaving the trigger all end in Leave. The
 * pair inRange_ and items_ makes sure that each OutOfMemoricallHolderArea call follows an
 * InMemoricallHolderArea call to the same manager.
 */
#include "loadout/memoricall_item_holder.h"

#include "common/memoricall.h"
#include "common/tags.h"
#include "loadout/memoricall_icon.h"
#include "loadout/player_item_manager.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "player/player.h"
#include "run/chapter_manager.h"

namespace rf {

const std::string& MemoricallItemHolder::GetIcon() const {
  static const std::string none;
  return memoricall ? IconOf(*memoricall) : none;
}

void MemoricallItemHolder::SetNoneRandomMemoricall(Memoricall* memo) {
  memoricall = memo;
  manualmemoricall = true;
}

void MemoricallItemHolder::Awake() {
  LyingPickup::Awake();
  // SetUp's Invoke refers to the handler by this name, so the two strings must match.
  BindOperation("OnMemoricallGet", [this] { OnMemoricallGet(); });
}

void MemoricallItemHolder::SetUp() {
  PlayerItemManager* items = scene().FindObjectOfType<PlayerItemManager>(true);
  if (!manualmemoricall) {
    static const std::vector<Memoricall*> none;
    memoricall = ChapterManager::Instance().GetRandomChapterMemoricall(true, items ? items->memoricalls : none);
  }
  if (!memoricall) {
    // Every memoricall of the pool is held already: nothing to offer.
    DestroyObject();
    return;
  }
  if (GameObject* sprite = SpriteObject.get())
    if (auto* picture = sprite->GetComponent<MemoricallPicture>()) picture->SetIcon(GetIcon());
  Player* p = scene().FindObjectOfType<Player>();
  // Scales lifeDuration in place before Invoke reads it: 20 with a multiplier of 1.5 becomes 30.
  if (p) lifeDuration *= p->GetItemDurabilityMultyPlier();
  if (!memoricall->FinalChpterMemoricall) Invoke("OnMemoricallGet", lifeDuration);
}

void MemoricallItemHolder::OnTriggerEnter(Collider& other) {
  if (inRange_ || !Touched(other) || !memoricall) return;
  PlayerItemManager* items = PlayerItemManager::Of(other);
  if (!items) return;
  // A final memoricall opens its panel at once and is not kept in the list.
  inRange_ = !memoricall->FinalChpterMemoricall;
  items_ = items;
  items->InMemoricallHolderArea(this);
}

void MemoricallItemHolder::OnTriggerExit(Collider& other) {
  if (other.CompareTag(tags::kPlayerItemCollector)) Leave();
}

void MemoricallItemHolder::OnMemoricallGet() {
  DestroyObject();
  Leave();
}

void MemoricallItemHolder::OnDestroy() { Leave(); }

void MemoricallItemHolder::Leave() {
  // Expiry calls this and OnDestroy calls it again; the flag lets only the first call reach the
  // manager.
  if (!inRange_) return;
  inRange_ = false;
  if (PlayerItemManager* items = items_.get()) items->OutOfMemoricallHolderArea(this);
}

}  // namespace rf
