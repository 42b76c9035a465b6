/*
 * Tracks the gun and memoricall holders the player stands in, offers the latest of each, and moves
 * accepted items into the player's loadout. A memoricall goes from the offer to the get panel,
 * then into a free slot or, when the slots are full, to the change panel that swaps one out.
 * Panels stop the game through Hold, and their open flags decide which calls take effect. Start
 * has to wire the widgets before it builds the slot cells. Without the canvas the same logic runs
 * with empty widget handles.
 */
#include "loadout/player_item_manager.h"

#include <algorithm>

#include "common/audio_player.h"
#include "common/memoricall.h"
#include "common/pref_keys.h"
#include "loadout/memorical_ui_holder.h"
#include "loadout/memoricall_icon.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/weapon_holder_item.h"
#include "platform/collider.h"
#include "platform/gui.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "platform/widget_finder.h"
#include "player/player.h"
#include "run/game_manager.h"
#include "run/run_opening.h"
#include "weapons/gun_icon.h"

namespace rf {

// Handles to the canvas's widgets, filled by Wire. They stay empty when the scene has no canvas,
// so code using them must test for null first.
struct PlayerItemManager::Widgets {
  Ref<gui::Button> changeWeaponBtn, getMemoricallBtn, aquire, release, closeChange, closeScroll;
  Ref<GunIconView> changeWeaponBtnIcon;
  Ref<MemoricallIconView> getMemoricallBtnIcon, memoricallIconImage;
  Ref<GameObject> slots, getMenu, effects, changeMenu, changeCells, aquiredError, scrollMenu;
  Ref<gui::Label> name, backStory, scrollHeader, scrollLog;
};

PlayerItemManager::PlayerItemManager() : w_(std::make_unique<Widgets>()) {}
// Defined here, where Widgets is a complete type; unique_ptr cannot delete it where it is only
// declared.
PlayerItemManager::~PlayerItemManager() = default;

void PlayerItemManager::Tune(Tuner& t) {
  t("maxNumberMemorical", maxNumberMemorical, Range{0, 64})("initNumberUnlockedMemorical", initNumberUnlockedMemorical,
                                                            Range{0, 64});
  t("aquiredErrorDuration", aquiredErrorDuration, Range{0, 3600})("panelFadeSpeed", panelFadeSpeed, Range{0.01, 1000});
  t("firstMemoricallTryToGetDialogs", firstMemoricallTryToGetDialogs)("firstMemoricallGotDialogs",
                                                                      firstMemoricallGotDialogs);
  t("itemPanels", itemPanels)("memoricalInventoryHolderPrefab", memoricalInventoryHolderPrefab)(
      "memoricallEffectTextPrefab", memoricallEffectTextPrefab);
}

// Climbs from the collector's parent and returns the nearest manager above it; the collector's own
// object is not examined. If no ancestor has one, the scene is searched.
PlayerItemManager* PlayerItemManager::Of(Collider& collector) {
  for (GameObject* o = collector.gameObject().parent(); o; o = o->parent())
    if (auto* items = o->GetComponent<PlayerItemManager>()) return items;
  return collector.scene().FindObjectOfType<PlayerItemManager>(true);
}

void PlayerItemManager::Awake() {
  // OnClickGetMemoricall schedules this by name and passes no function, so the two strings must
  // stay the same.
  BindOperation("DeactivateAquiredError", [this] { DeactivateAquiredError(); });
}

void PlayerItemManager::Start() {
  // Comes first because the slot cells are placed under a parent that Wire looks up.
  Wire();
  currentNumberUnlockedMemorical = initNumberUnlockedMemorical;
  InitializeMemoricallHolders();
}

// One press of Back closes one panel at most: the scroll first, then the change panel, then the
// get panel. A press already used by the GUI is ignored, and the get panel of a final memoricall
// cannot be left this way.
void PlayerItemManager::Update() {
  if (!getPanelOpen_ && !changePanelOpen_ && !scrollPanelOpen_) return;
  const InputState& in = Input::Current();
  if (!in.Pressed(Key::Back) || gui::KeyUsed(scene().engine(), Key::Back)) return;
  if (scrollPanelOpen_) {
    OnCloseScroll();
  } else if (changePanelOpen_) {
    CloseChangeMemoricalPanel();
  } else if (selectableMemoricall && !selectableMemoricall->FinalChpterMemoricall) {
    OnclickReleaseMemoricall();
  }
}

// The widgets of the "Item Panels" canvas, when the scene has it: every one
// named must be there (a ContentError names the file and what is missing).
void PlayerItemManager::Wire() {
  // Wiring twice would add the click listeners again, so later calls return here.
  if (wired_) return;
  wired_ = true;
  Widgets& w = *w_;
  if (GameObject* canvas = scene().Find(itemPanels, true)) {
    WidgetFinder find(*canvas, itemPanels);
    w.changeWeaponBtn = find.Widget<gui::Button>("changeWeaponBtn", changeWeaponBtn);
    w.changeWeaponBtnIcon = find.Widget<GunIconView>("changeWeaponBtnIcon", changeWeaponBtnIcon);
    w.getMemoricallBtn = find.Widget<gui::Button>("getMemoricallBtn", getMemoricallBtn);
    w.getMemoricallBtnIcon = find.Widget<MemoricallIconView>("getMemoricallBtnIcon", getMemoricallBtnIcon);
    w.slots = find.Object("memoricalsUiHolderParent", memoricalsUiHolderParent);
    w.getMenu = find.Object("getMemoricallMenu", getMemoricallMenu);
    w.name = find.Widget<gui::Label>("memoricallNameText", memoricallNameText);
    w.backStory = find.Widget<gui::Label>("backStoryText", backStoryText);
    w.memoricallIconImage = find.Widget<MemoricallIconView>("memoricallIconImage", memoricallIconImage);
    w.effects = find.Object("memoricallEffectsParent", memoricallEffectsParent);
    w.aquire = find.Widget<gui::Button>("aquireMemoricallBtn", aquireMemoricallBtn);
    w.release = find.Widget<gui::Button>("releaseMemoricallBtn", releaseMemoricallBtn);
    w.changeMenu = find.Object("changeMemoricallMenu", changeMemoricallMenu);
    w.changeCells = find.Object("memoricallUiHolderChangingParent", memoricallUiHolderChangingParent);
    w.closeChange = find.Widget<gui::Button>("releaseMemoricallChangePanelBtn", releaseMemoricallChangePanelBtn);
    w.aquiredError = find.Object("memoricallAquiredErrorObject", memoricallAquiredErrorObject);
    w.scrollMenu = find.Object("scrollMenu", scrollMenu);
    w.scrollHeader = find.Widget<gui::Label>("scrollHeaderText", scrollHeaderText);
    w.scrollLog = find.Widget<gui::Label>("scrollLogText", scrollLogText);
    w.closeScroll = find.Widget<gui::Button>("closeScrollBtn", closeScrollBtn);
    find.TemplateNamed("memoricalInventoryHolderPrefab", memoricalInventoryHolderPrefab);
    find.TemplateNamed("memoricallEffectTextPrefab", memoricallEffectTextPrefab);
    find.ThrowIfMissing();
  }
  auto bind = [this](const Ref<gui::Button>& b, auto fn) {
    if (gui::Button* button = b.get()) button->onClick.Add(this, fn);
  };
  // The get buttons work in play only: while something holds the game (a
  // panel, the card choice, a dialogue) neither they nor their keys take.
  bind(w.changeWeaponBtn, [this] {
    if (Time::timeScale() > 0) OnClickChangeWeapon();
  });
  bind(w.getMemoricallBtn, [this] {
    if (Time::timeScale() > 0) OnClickGetMemoricall();
  });
  // Accept takes the memoricall the open panel shows, once: the panel closes with it.
  bind(w.aquire, [this] {
    if (getPanelOpen_) GetMemoricall(selectableMemoricall);
  });
  bind(w.release, [this] { OnclickReleaseMemoricall(); });
  bind(w.closeChange, [this] { CloseChangeMemoricalPanel(); });
  bind(w.closeScroll, [this] { OnCloseScroll(); });
  ShowWeaponButton(false);
  ShowMemoricallButton(false);
  for (const Ref<GameObject>& panel : {w.getMenu, w.changeMenu, w.aquiredError, w.scrollMenu})
    if (GameObject* o = panel.get()) o->SetActive(false);
}

// ---- The HUD's get buttons.

void PlayerItemManager::ShowWeaponButton(bool on) {
  // The flag follows the offer even when there is no button to show, so it holds without a canvas
  // too.
  weaponBtnShown_ = on;
  if (gui::Button* b = w_->changeWeaponBtn.get()) b->gameObject().SetActive(on);
  if (GunIconView* icon = w_->changeWeaponBtnIcon.get(); icon && on && weaponHolder)
    icon->weaponIcon = weaponHolder->GetIcon();
}

void PlayerItemManager::ShowMemoricallButton(bool on) {
  memoricallBtnShown_ = on;
  if (gui::Button* b = w_->getMemoricallBtn.get()) b->gameObject().SetActive(on);
  if (MemoricallIconView* icon = w_->getMemoricallBtnIcon.get(); icon && on && memoricallHolder)
    icon->memoricallIcon = memoricallHolder->GetIcon();
}

// ---- Gun holders.

void PlayerItemManager::InWeaponHolderArea(WeaponHolderItem* holder) {
  if (!holder) return;
  // The list is kept in order of entry and its last holder is the one offered. Entering A and then
  // B offers B; leaving B offers A again, while leaving A first keeps B.
  weaponHolders.push_back(holder);
  OfferLastWeapon();
}

void PlayerItemManager::OutOfWeaponHolderArea(WeaponHolderItem* holder) {
  // Hides the button first, then shows it again if another holder is still in reach, which also
  // refreshes the icon.
  ShowWeaponButton(false);
  std::erase(weaponHolders, holder);
  if (weaponHolder == holder) weaponHolder = nullptr;
  if (!weaponHolders.empty()) OfferLastWeapon();
}

void PlayerItemManager::OfferLastWeapon() {
  // The list must not be empty here, since back() on an empty vector is undefined; both callers
  // make sure of that. Weapon, id and level are copied together so that they describe the same
  // holder.
  weaponHolder = weaponHolders.back();
  selectableWeapon = weaponHolder->GetWeaponObject();
  selectableWeaponId = weaponHolder->weaponId;
  selectableWeaponLevel = weaponHolder->gunLevel;
  ShowWeaponButton(true);
}

void PlayerItemManager::OnClickChangeWeapon() {
  // Kept in a local because the steps below can move weaponHolder on to another holder.
  WeaponHolderItem* holder = weaponHolder;
  if (!holder) return;
  if (Player* player = GetComponent<Player>()) player->WeaponChangeActivator(selectableWeaponId, selectableWeaponLevel);
  PlayPickup("gun_pickup");
  // The holder shrinks away and leaves the list, which offers the one before it.
  holder->OnWeaponGet();
  // The pickup call may already have taken the holder out of the list; only if it is still there
  // is it removed here.
  if (std::find(weaponHolders.begin(), weaponHolders.end(), holder) != weaponHolders.end())
    OutOfWeaponHolderArea(holder);
}

// ---- Memoricall holders.

void PlayerItemManager::InMemoricallHolderArea(MemoricallItemHolder* holder) {
  // A holder with no memoricall to give is not listed, so OfferLastMemoricall does not offer an
  // empty one from here.
  if (!holder || !holder->GetMemoricall()) return;
  if (holder->GetMemoricall()->FinalChpterMemoricall) {
    // The chapter's final memoricall: its panel opens at once, no button.
    memoricallHolder = holder;
    selectableMemoricall = holder->GetMemoricall();
    OnClickGetMemoricall();
    return;
  }
  memoricallHolders.push_back(holder);
  OfferLastMemoricall();
}

// Works like its gun counterpart. A final memoricall's holder was not listed, so for it the erase
// finds nothing and only the current offer is cleared.
void PlayerItemManager::OutOfMemoricallHolderArea(MemoricallItemHolder* holder) {
  ShowMemoricallButton(false);
  std::erase(memoricallHolders, holder);
  if (memoricallHolder == holder) memoricallHolder = nullptr;
  if (!memoricallHolders.empty()) OfferLastMemoricall();
}

void PlayerItemManager::OfferLastMemoricall() {
  memoricallHolder = memoricallHolders.back();
  selectableMemoricall = memoricallHolder->GetMemoricall();
  ShowMemoricallButton(true);
}

// Compares pointers, so this asks whether this very memoricall object is held, not one with the
// same name.
bool PlayerItemManager::CheckSelectableMemoricallAquired() const {
  return selectableMemoricall &&
         std::find(memoricalls.begin(), memoricalls.end(), selectableMemoricall) != memoricalls.end();
}

void PlayerItemManager::OnClickGetMemoricall() {
  Memoricall* memo = selectableMemoricall;
  // A second click while either panel is up is ignored, so the offer cannot be opened twice.
  if (!memo || getPanelOpen_ || changePanelOpen_) return;
  if (PlayerPrefs::GetInt(prefs::kFirstMemoricallTryToGet) == 0) {
    // The very first try: a word about memoricalls first, then the panel.
    Time::SetTimeScale(0);
    PlayDialogue(firstMemoricallTryToGetDialogs, [this] {
      // Must be stored before the call below re-enters this method; otherwise the dialogue would
      // start over instead of the panel opening.
      PlayerPrefs::SetInt(prefs::kFirstMemoricallTryToGet, 1);
      Time::SetTimeScale(1);
      OnClickGetMemoricall();
    });
    return;
  }
  // An already held memoricall opens no panel and does not stop the game; a notice shows for
  // aquiredErrorDuration seconds instead.
  if (CheckSelectableMemoricallAquired()) {
    if (aquiredErrorShown_) return;  // not restarted while it shows
    aquiredErrorShown_ = true;
    if (GameObject* notice = w_->aquiredError.get()) notice->SetActive(true);
    Invoke("DeactivateAquiredError", aquiredErrorDuration);
    return;
  }
  // A final memoricall hides the release button, which together with the check in Update leaves
  // accepting as the way out of its panel.
  if (gui::Button* release = w_->release.get()) release->gameObject().SetActive(!memo->FinalChpterMemoricall);
  getPanelOpen_ = true;
  Fade(w_->getMenu, true);
  Hold(true);
  FillGetPanel(*memo);
}

void PlayerItemManager::DeactivateAquiredError() {
  aquiredErrorShown_ = false;
  if (GameObject* notice = w_->aquiredError.get()) notice->SetActive(false);
}

void PlayerItemManager::FillGetPanel(Memoricall& memo) {
  Widgets& w = *w_;
  if (gui::Label* name = w.name.get()) name->text = memo.memoricallName;
  if (gui::Label* story = w.backStory.get()) story->text = memo.memoricallBackStory;
  if (MemoricallIconView* icon = w.memoricallIconImage.get()) icon->memoricallIcon = IconOf(memo);
  GameObject* effects = w.effects.get();
  if (!effects) return;
  // The panel is reused for each memoricall, so the effect lines of the last one go before new
  // ones are made.
  for (GameObject* child : effects->children()) Destroy(child);
  for (const std::string& line : memo.memoricallEffects) {
    GameObject* o = Templates::Instantiate(memoricallEffectTextPrefab, {0, 0}, 0, effects, &scene());
    if (auto* label = o->GetComponentInChildren<gui::Label>(true)) label->text = line;
  }
}

void PlayerItemManager::OnclickReleaseMemoricall() {
  // Without this check a call with the panel closed would reach Hold(false) and restart a game
  // that another panel or a dialogue has stopped.
  if (!getPanelOpen_) return;
  getPanelOpen_ = false;
  Fade(w_->getMenu, false);
  Hold(false);
}

// Ends in one of three ways: a final memoricall is activated without taking a slot, an ordinary
// one goes into the first free unlocked cell, or, with no cell free, the change panel opens and
// nothing is added yet.
void PlayerItemManager::GetMemoricall(Memoricall* memo) {
  if (!memo) return;
  if (memo->FinalChpterMemoricall) {
    // Once a run: a second accept (the same frame, or later) grants nothing and opens no second portal.
    if (finalTaken_ == memo) return;
    // Recorded before the calls below, so a repeated accept arriving during them is turned away as
    // well.
    finalTaken_ = memo;
    if (GameManager* run = scene().FindObjectOfType<GameManager>(true)) run->OnGetFinalMemoricall();
    if (memoricallHolder) memoricallHolder->OnMemoricallGet();
    OnclickReleaseMemoricall();
    PlayPickup("memoricall_pickup");
    memo->SetRunScene(&scene());
    memo->OnMemoricallActivate();
    return;
  }
  // Keeps the list free of duplicates, so one memoricall is not activated twice.
  if (std::find(memoricalls.begin(), memoricalls.end(), memo) != memoricalls.end()) return;  // held already
  MemoricalUiHolder* free = nullptr;
  for (MemoricalUiHolder* cell : unlockedMemoricallsUiHolders)
    if (!cell->GetIsHolderFull()) {
      free = cell;
      break;
    }
  if (free) {
    free->SetMemoricallCondition(memo);
    // Cells fill from the front and the list grows at the back, so memoricalls[i] belongs to cell
    // i. ChangeMemoricall uses one index for both and depends on this.
    memoricalls.push_back(memo);
    MemoricallAquierd();
    OnclickReleaseMemoricall();
    PlayPickup("memoricall_pickup");
    // The scene has to be set before activation, because memoricalls look up the player through
    // runScene() while activating.
    memo->SetRunScene(&scene());
    memo->OnMemoricallActivate();
  } else {
    OpenChangePanel();
  }
  // Also reached when the change panel has just opened, though not for a final or already held
  // memoricall, which return earlier.
  FirstAcquiredDialogue();
}

void PlayerItemManager::FirstAcquiredDialogue() {
  if (PlayerPrefs::GetInt(prefs::kFirstMemoricallAquired) != 0) return;
  // When a free slot was used, closing the get panel has just restarted time, so it is stopped
  // again for the dialogue.
  Time::SetTimeScale(0);
  PlayDialogue(firstMemoricallGotDialogs, [this] {
    PlayerPrefs::SetInt(prefs::kFirstMemoricallAquired, 1);
    // The change panel, when it is open, keeps the game stopped.
    if (!getPanelOpen_ && !changePanelOpen_ && !scrollPanelOpen_) Time::SetTimeScale(1);
  });
}

void PlayerItemManager::MemoricallAquierd() {
  // Kept in a local, since the calls below can change memoricallHolder and the later comparisons
  // need the holder that was taken.
  MemoricallItemHolder* holder = memoricallHolder;
  ShowMemoricallButton(false);
  if (holder) {
    // The holder shrinks away and leaves the list, which offers the one before it.
    holder->OnMemoricallGet();
    if (std::find(memoricallHolders.begin(), memoricallHolders.end(), holder) != memoricallHolders.end())
      OutOfMemoricallHolderArea(holder);
  }
  // Covers a holder that was not in the list. If the next holder has already been offered, the
  // pointers differ and that offer stays.
  if (memoricallHolder == holder) memoricallHolder = nullptr;
  if (!memoricallHolders.empty()) OfferLastMemoricall();
}

// ---- The change panel.

void PlayerItemManager::OpenChangePanel() {
  // The flag is cleared directly and not through OnclickReleaseMemoricall, which would call
  // Hold(false); the hold begun by the get panel carries over to this one.
  getPanelOpen_ = false;
  changePanelOpen_ = true;
  Fade(w_->getMenu, false);
  Fade(w_->changeMenu, true);
  GameObject* parent = CellParent(w_->changeCells, "Change Memoricall Cells");
  // The cells are rebuilt at each opening, so they show what is held now.
  for (MemoricalUiHolder* cell : changingCells) Destroy(&cell->gameObject());
  changingCells.clear();
  int unlocked = static_cast<int>(unlockedMemoricallsUiHolders.size());
  for (int i = 0; i < maxNumberMemorical; ++i) {
    MemoricalUiHolder* cell = MakeCell(parent, i < unlocked, i);
    // Unlocked cells come first. With a maximum of 6, 3 unlocked and 2 held, cells 0 and 1 show
    // memoricalls, cell 2 is empty and 3 to 5 are locked.
    if (i < unlocked) {
      if (i < static_cast<int>(memoricalls.size())) cell->SetMemoricallCondition(memoricalls[i]);
      cell->SetChnagingCondition(true);
    }
    changingCells.push_back(cell);
  }
}

// Swaps the memoricall at index for the one on offer. An index past the held ones, such as that of
// an empty or locked cell, is ignored and the panel stays open.
void PlayerItemManager::ChangeMemoricall(int index) {
  Memoricall* incoming = selectableMemoricall;
  if (!changePanelOpen_ || !incoming || index < 0 || index >= static_cast<int>(memoricalls.size())) return;
  // The old one is deactivated while the slot still points to it and before the new one activates,
  // so its effects are taken back first.
  memoricalls[index]->OnMemoricallDeactivate();
  memoricalls[index] = incoming;
  PlayPickup("memoricall_pickup");
  incoming->SetRunScene(&scene());
  incoming->OnMemoricallActivate();
  if (index < static_cast<int>(unlockedMemoricallsUiHolders.size()))
    unlockedMemoricallsUiHolders[index]->SetMemoricallCondition(incoming);
  CloseChangeMemoricalPanel();
  MemoricallAquierd();
}

void PlayerItemManager::CloseChangeMemoricalPanel() {
  // Closing without a choice leaves the held memoricalls and the list of holders as they were, so
  // the offer can be opened again.
  if (!changePanelOpen_) return;
  changePanelOpen_ = false;
  Fade(w_->changeMenu, false);
  Hold(false);
}

// ---- Slot cells.

GameObject* PlayerItemManager::CellParent(const Ref<GameObject>& wanted, const char* fallbackName) {
  if (GameObject* o = wanted.get()) return o;
  // No canvas: bare cells below an object of their own, which only shows.
  Ref<GameObject>& own = wanted == w_->slots ? ownCells_ : ownChangeCells_;
  // Made at first need and kept, so later calls reuse the same object.
  if (!own) {
    own = scene().CreateObject(fallbackName);
    own->SetShowOnly(true);
  }
  return own.get();
}

MemoricalUiHolder* PlayerItemManager::MakeCell(GameObject* parent, bool unlocked, int index) {
  // A template, if there is one, supplies the cell's look; otherwise a bare object is made. Either
  // way the result has a MemoricalUiHolder, added if the template lacks it.
  GameObject* o = Templates::Exists(memoricalInventoryHolderPrefab)
                      ? Templates::Instantiate(memoricalInventoryHolderPrefab, {0, 0}, 0, parent, &scene())
                      : scene().CreateObject("Memorical Slot Cell", parent);
  auto* cell = o->GetComponent<MemoricalUiHolder>();
  if (!cell) cell = o->AddComponent<MemoricalUiHolder>();
  cell->itemManager = this;
  cell->Setup(unlocked, index);
  return cell;
}

void PlayerItemManager::InitializeMemoricallHolders() {
  unlockedMemoricallsUiHolders.clear();
  GameObject* parent = CellParent(w_->slots, "Memoricall Slots");
  // Clears whatever already lies under the parent, so only cells made here remain. Cells with an
  // index below the unlocked count also join the list that GetMemoricall searches for a free one.
  for (GameObject* child : parent->children()) Destroy(child);
  for (int i = 0; i < maxNumberMemorical; ++i) {
    MemoricalUiHolder* cell = MakeCell(parent, i < currentNumberUnlockedMemorical, i);
    if (i < currentNumberUnlockedMemorical) unlockedMemoricallsUiHolders.push_back(cell);
  }
}

// ---- Scrolls.

void PlayerItemManager::OnGetScroll(const Scroll& scroll) {
  // The texts are kept apart from the labels, so they are stored even when there is no canvas to
  // show them.
  scrollHeader_ = scroll.scrollName;
  scrollText_ = scroll.story;
  if (gui::Label* header = w_->scrollHeader.get()) header->text = scroll.scrollName;
  if (gui::Label* text = w_->scrollLog.get()) text->text = scroll.story;
  scrollPanelOpen_ = true;
  Fade(w_->scrollMenu, true);
  Hold(true);
}

void PlayerItemManager::OnCloseScroll() {
  // As with the other panels, only a close that really ends the open state may restart time.
  if (!scrollPanelOpen_) return;
  scrollPanelOpen_ = false;
  Fade(w_->scrollMenu, false);
  Hold(false);
}

// ---- Time, music, fades, dialogue and sounds.

void PlayerItemManager::Hold(bool on) {
  // Hold sets the time scale outright and does not count its callers, so each closing method
  // checks its own open flag before calling it. Without a GameManager the music keeps its normal
  // pitch of 1.
  float pitch = 1;
  if (on)
    if (GameManager* run = scene().FindObjectOfType<GameManager>(true)) pitch = run->GetMenuMusicPitch();
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(on ? pitch : 1, 0.5f);
  Time::SetTimeScale(on ? 0 : 1);
  // The get buttons (and their keys) rest while a panel is up.
  for (const Ref<gui::Button>& b : {w_->changeWeaponBtn, w_->getMemoricallBtn})
    if (gui::Button* button = b.get()) button->interactable = !on;
}

namespace {
// Moves the panel's fading group toward `target` at `speed` a second of real
// time; a panel shown by it is activated first and hidden once it is clear.
Sequence FadePanel(Ref<GameObject> panel, Ref<gui::CanvasGroup> group, float target, float speed) {
  if (!panel) co_return;
  if (target > 0) panel->SetActive(true);
  if (gui::CanvasGroup* g = group.get()) {
    // Set before the fade begins, so a panel that is fading out takes no more clicks.
    g->interactable = g->blocksRaycasts = target > 0;
    // The group is tested again after each frame, as it may be destroyed while this waits. min and
    // max stop exactly on the target, which makes the != comparison end the loop: at speed 4 and
    // 0.1 seconds a frame, alpha goes 0, 0.4, 0.8, 1.
    while (group && g->alpha != target) {
      // Uses unscaled time because Hold sets the time scale to 0, and a fade on scaled time would
      // then stand still.
      float step = Time::unscaledDeltaTime() * speed;
      g->alpha = g->alpha < target ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
      co_await NextFrame();
    }
  }
  if (target <= 0 && panel) panel->SetActive(false);
}
}  // namespace

void PlayerItemManager::Fade(const Ref<GameObject>& panel, bool in) {
  GameObject* o = panel.get();
  if (!o) return;
  auto* group = o->GetComponent<gui::CanvasGroup>();
  // The panel's name is part of the sequence name, so OpenChangePanel can fade one panel out and
  // another in at the same time. A panel without a CanvasGroup is switched on or off with no fade.
  StartSequence("Fade " + o->name(), FadePanel(panel, group, in ? 1.0f : 0.0f, panelFadeSpeed));
}

void PlayerItemManager::PlayDialogue(const std::vector<std::string>& dialogs, std::function<void()> then) {
  if (auto* dialogue = scene().FindObjectOfType<IDialogueManager>(true)) {
    dialogue->SetDialogs(dialogs, true, std::move(then));
    return;
  }
  // With no dialogue manager the continuation runs at once, so callers still store their flag and
  // get time running again.
  then();
}

void PlayerItemManager::PlayPickup(const char* clip) {
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->sfxPlayer(clip, 0.8f);
}

}  // namespace rf
