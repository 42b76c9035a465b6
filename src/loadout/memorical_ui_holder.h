#pragma once
// One memoricall slot cell (template "Memorical Slot Cell"): in the HUD's
// slot row, or in the change panel when every unlocked slot is full. A
// locked cell shows the lock and does nothing when clicked; a cell in change
// mode shows the arrow and replaces its slot's memoricall with the offered
// one; otherwise a click shows the cell's memoricall in the pause menu.
//
// Object layout: a Button on the root; children "Lock", "Arrow" and "Icon"
// (a MemoricallIconView, hidden while the cell is empty).
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Memoricall;
class MemoricallIconView;
class PlayerItemManager;
class IPauseMenu;
namespace gui {
class Button;
}

class MemoricalUiHolder : public Component {
  RF_COMPONENT(MemoricalUiHolder)
 public:
  Ref<GameObject> lockIconObject, arrowIconObject;
  Ref<MemoricallIconView> memoricalIcon;
  Ref<gui::Button> btn;
  bool IsUnlocked = false;
  bool isFull = false;
  Memoricall* memoricall = nullptr;
  int indexOfHolder = 0;
  bool changingCondition = false;
  Ref<PlayerItemManager> itemManager;

  bool GetIsHolderFull() const { return isFull; }

  void Setup(bool Unlocked, int holderIndex);
  void SetMemoricallCondition(Memoricall* memo);
  void SetChnagingCondition(bool chnaging);
  void OnClickBtn();

  void Awake() override;

 private:
  void Find();
  bool found_ = false;
};

}  // namespace rf
