#pragma once
// What the player carries besides the guns in hand: the row of memoricall
// slots, and the offers of the gun and memoricall holders in range (template
// "Player" carries it on the player's object).
//
// While the item collector overlaps holders, the last one entered is offered
// on its HUD get button (with the item's picture). A gun is taken at once:
// the player switches to its own gun of that id at the holder's level. A
// memoricall is taken through the get panel (name, back story, effect lines,
// accept, release); when every unlocked slot is full, accepting opens the
// change panel, whose unlocked cells (arrows) replace a slot's memoricall. A
// chapter's final memoricall opens the panel on contact, cannot be released,
// takes no slot and opens the end portal. The manager also shows the reading
// panel of a scroll that was picked up. While a panel is open time stands
// still and the music's pitch is lowered.
//
// The widgets are those of the template "Item Panels" (content/templates/
// item_panels.json), found by the paths below when the manager starts. Without
// that canvas (a run built without its screens) the manager keeps the same
// state and makes bare slot cells of its own, so the run goes on the same.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/scroll.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace rf {

class Collider;
class GunIconView;
class Memoricall;
class MemoricalUiHolder;
class MemoricallIconView;
class MemoricallItemHolder;
class WeaponHolderItem;
namespace gui {
class Button;
class Label;
}  // namespace gui

class PlayerItemManager : public Component, public IScrollCollector {
  RF_COMPONENT(PlayerItemManager)
 public:
  // ---- Tuning values.
  int maxNumberMemorical = 5;
  int initNumberUnlockedMemorical = 3;
  float aquiredErrorDuration = 2;
  float panelFadeSpeed = 7;
  std::vector<std::string> firstMemoricallTryToGetDialogs, firstMemoricallGotDialogs;
  // The canvas of the widgets, and the templates of a slot cell and an effect line.
  std::string itemPanels = "Item Panels";
  std::string memoricalInventoryHolderPrefab = "Memorical Slot Cell";
  std::string memoricallEffectTextPrefab = "Memoricall Effect Line";
  // Below that canvas.
  std::string changeWeaponBtn = "Change Weapon Button";
  std::string changeWeaponBtnIcon = "Change Weapon Button/Icon";  // a GunIconView
  std::string getMemoricallBtn = "Get Memoricall Button";
  std::string getMemoricallBtnIcon = "Get Memoricall Button/Icon";  // a MemoricallIconView
  std::string memoricalsUiHolderParent = "Memoricall Slots";
  std::string getMemoricallMenu = "Get Memoricall Menu";
  std::string memoricallNameText = "Get Memoricall Menu/Name";
  std::string backStoryText = "Get Memoricall Menu/Back Story";
  std::string memoricallIconImage = "Get Memoricall Menu/Icon";
  std::string memoricallEffectsParent = "Get Memoricall Menu/Effects";
  std::string aquireMemoricallBtn = "Get Memoricall Menu/Accept Button";
  std::string releaseMemoricallBtn = "Get Memoricall Menu/Release Button";
  std::string changeMemoricallMenu = "Change Memoricall Menu";
  std::string memoricallUiHolderChangingParent = "Change Memoricall Menu/Cells";
  std::string releaseMemoricallChangePanelBtn = "Change Memoricall Menu/Close Button";
  std::string memoricallAquiredErrorObject = "Aquired Error";
  std::string scrollMenu = "Scroll Menu";
  std::string scrollHeaderText = "Scroll Menu/Header";
  std::string scrollLogText = "Scroll Menu/Text";
  std::string closeScrollBtn = "Scroll Menu/Close Button";

  // ---- Run state.
  int currentNumberUnlockedMemorical = 0;
  std::string selectableWeapon;    // the offered gun's template
  std::string selectableWeaponId;  // and its WeaponID
  int selectableWeaponLevel = 0;
  Memoricall* selectableMemoricall = nullptr;
  WeaponHolderItem* weaponHolder = nullptr;
  MemoricallItemHolder* memoricallHolder = nullptr;
  std::vector<WeaponHolderItem*> weaponHolders;          // in range, in order of entry
  std::vector<MemoricallItemHolder*> memoricallHolders;  // in range, in order of entry
  std::vector<Memoricall*> memoricalls;                  // held, in slot order
  std::vector<MemoricalUiHolder*> unlockedMemoricallsUiHolders;
  std::vector<MemoricalUiHolder*> changingCells;  // the change panel's cells, all of them

  const std::vector<Memoricall*>& GetCurrentMemoricalls() const { return memoricalls; }
  // The manager of the player whose collider `collector` is (or the scene's).
  static PlayerItemManager* Of(Collider& collector);

  // ---- Holders in range.
  void InWeaponHolderArea(WeaponHolderItem* holder);
  void OutOfWeaponHolderArea(WeaponHolderItem* holder);
  void InMemoricallHolderArea(MemoricallItemHolder* holder);
  void OutOfMemoricallHolderArea(MemoricallItemHolder* holder);

  // ---- Buttons.
  void OnClickChangeWeapon();
  void OnClickGetMemoricall();
  void GetMemoricall(Memoricall* memo);
  void OnclickReleaseMemoricall();
  void ChangeMemoricall(int index);
  void CloseChangeMemoricalPanel();
  void MemoricallAquierd();
  bool CheckSelectableMemoricallAquired() const;
  void DeactivateAquiredError();

  // ---- Slots.
  void InitializeMemoricallHolders();
  void ChangeMemoricallCapicity(int count) { currentNumberUnlockedMemorical += count; }

  // ---- Scrolls.
  void OnGetScroll(const Scroll& scroll) override;
  void OnCloseScroll();

  // ---- What is shown (the view, the bot and tests).
  bool changeWeaponBtnShown() const { return weaponBtnShown_; }
  bool getMemoricallBtnShown() const { return memoricallBtnShown_; }
  bool getPanelOpen() const { return getPanelOpen_; }
  bool changePanelOpen() const { return changePanelOpen_; }
  bool scrollPanelOpen() const { return scrollPanelOpen_; }
  bool aquiredErrorShown() const { return aquiredErrorShown_; }
  const std::string& scrollHeader() const { return scrollHeader_; }
  const std::string& scrollText() const { return scrollText_; }

  PlayerItemManager();
  ~PlayerItemManager() override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  // Back (Esc, the gamepad's B) leaves the open panel: releases the offer,
  // keeps the slots, closes the page (a final memoricall cannot be released).
  void Update() override;

 private:
  struct Widgets;
  void Wire();
  void ShowWeaponButton(bool on);
  void ShowMemoricallButton(bool on);
  void OfferLastWeapon();
  void OfferLastMemoricall();
  void FillGetPanel(Memoricall& memo);
  void OpenChangePanel();
  MemoricalUiHolder* MakeCell(GameObject* parent, bool unlocked, int index);
  GameObject* CellParent(const Ref<GameObject>& wanted, const char* fallbackName);
  void FirstAcquiredDialogue();
  // A panel fades in (time stops, the music's pitch is lowered) or out (time runs again).
  void Fade(const Ref<GameObject>& panel, bool in);
  void Hold(bool on);
  void PlayDialogue(const std::vector<std::string>& dialogs, std::function<void()> then);
  void PlayPickup(const char* clip);

  std::unique_ptr<Widgets> w_;
  bool wired_ = false;
  bool weaponBtnShown_ = false, memoricallBtnShown_ = false;
  bool getPanelOpen_ = false, changePanelOpen_ = false, scrollPanelOpen_ = false;
  bool aquiredErrorShown_ = false;
  Memoricall* finalTaken_ = nullptr;  // the final memoricall already accepted (once a run)
  std::string scrollHeader_, scrollText_;
  Ref<GameObject> ownCells_, ownChangeCells_;  // made when the canvas has no slot row
};

}  // namespace rf
