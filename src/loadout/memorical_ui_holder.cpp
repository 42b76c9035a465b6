/*
 * Keeps a slot cell's lock, arrow and icon in step with its state and sends a click on to the item
 * manager or the pause menu. Setup comes first, since it hides the icon and the arrow that the
 * other two setters may show.
 */
#include "loadout/memorical_ui_holder.h"

#include "common/memoricall.h"
#include "loadout/memoricall_icon.h"
#include "loadout/player_item_manager.h"
#include "platform/gui_widgets.h"
#include "platform/scene.h"
#include "run/run_menus.h"

namespace rf {

void MemoricalUiHolder::Awake() { Find(); }

void MemoricalUiHolder::Find() {
  if (found_) return;
  // Set at once, so that calls from Awake and from the setters, in whatever order they come, add
  // the click listener just once.
  found_ = true;
  lockIconObject = gameObject().Find("Lock");
  arrowIconObject = gameObject().Find("Arrow");
  if (GameObject* icon = gameObject().Find("Icon")) memoricalIcon = icon->GetComponent<MemoricallIconView>();
  btn = GetComponent<gui::Button>();
  if (gui::Button* b = btn.get()) b->onClick.Add(this, [this] { OnClickBtn(); });
}

void MemoricalUiHolder::Setup(bool Unlocked, int holderIndex) {
  Find();
  IsUnlocked = Unlocked;
  indexOfHolder = holderIndex;
  if (GameObject* lock = lockIconObject.get()) lock->SetActive(!Unlocked);
  if (MemoricallIconView* icon = memoricalIcon.get()) icon->gameObject().SetActive(false);
  if (GameObject* arrow = arrowIconObject.get()) arrow->SetActive(false);
}

void MemoricalUiHolder::SetMemoricallCondition(Memoricall* memo) {
  Find();
  // A bare pointer the cell doesn't own: replace or clear it before the memoricall is destroyed.
  memoricall = memo;
  isFull = memo != nullptr;
  if (MemoricallIconView* icon = memoricalIcon.get()) {
    icon->memoricallIcon = memo ? IconOf(*memo) : std::string();
    icon->gameObject().SetActive(memo != nullptr);
  }
}

void MemoricalUiHolder::SetChnagingCondition(bool chnaging) {
  Find();
  changingCondition = chnaging;
  if (GameObject* arrow = arrowIconObject.get()) arrow->SetActive(chnaging);
}

void MemoricalUiHolder::OnClickBtn() {
  if (!IsUnlocked) return;
  if (changingCondition) {
    if (PlayerItemManager* items = itemManager.get()) items->ChangeMemoricall(indexOfHolder);
    // In change mode the click ends here even without an item manager, so the pause menu isn't
    // called.
    return;
  }
  if (auto* menu = scene().FindObjectOfType<IPauseMenu>(true)) menu->OnClickMemoricall(memoricall);
}

}  // namespace rf
