/*
 * Runs a shop visit from stage end to next stage: the stage's end schedules the opening, the
 * opening stops game time and builds fresh rows, and continuing restarts time and the run.
 * Purchases, banking and continuing share one question panel, whose accept callback carries the
 * action out. The flag open_ gates all three, and buying and banking test their conditions both at
 * the click and on accept, because the state can change in between. The carried crystals live in
 * the run's GameManager, so the counters are read again after each spend.
 */
#include "meta/rest_shop.h"

#include <cmath>

#include "common/acception.h"
#include "common/audio_player.h"
#include "common/hud_view.h"
#include "common/pref_keys.h"
#include "common/texts.h"
#include "loadout/dismissable_drone.h"
#include "meta/rest_shop_item_holder.h"
#include "meta/shop_drone.h"
#include "platform/engine.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "platform/widget_finder.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/player_link.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"

namespace rf {

void RestShop::Item::Tune(Tuner& t) {
  t("Name", Name)("Description", Description)("Price", Price, Range{0, 1000000})("IconSprite", IconSprite)(
      "ShopLevelNeed", ShopLevelNeed, Range{0, 3})("Saled", Saled);
  // Seeds the shown texts before TuneText runs, so an offer without a key still shows its Name and
  // Description. It happens on reading only; other passes leave the shown texts alone.
  if (t.reading()) {
    ShownName = Name;
    ShownDescription = Description;
  }
  texts::TuneText(t, "NameKey", NameKey, ShownName);
  texts::TuneText(t, "DescriptionKey", DescriptionKey, ShownDescription);
}

void RestShop::Tune(Tuner& t) {
  t("healthEmergency", healthEmergency)("emergencyDrone", emergencyDrone)("weaponSpawn", weaponSpawn)(
      "healerDrone", healerDrone)("memoricallSpawn", memoricallSpawn)("luncherDrone", luncherDrone)(
      "upgradeCarts", upgradeCarts)("defenderDrone", defenderDrone)(
      "eachHealthPrice", eachHealthPrice, Range{0, 100000})("startRestMenuDelay", startRestMenuDelay, Range{0, 60})(
      "droneSpawnRadius", droneSpawnRadius, Range{0, 100})("shopDroneSpawnPos", shopDroneSpawnPos, Range{-100, 100})(
      "weaponSpawnPos", weaponSpawnPos, Range{-100, 100})("memoricallSpawnPos", memoricallSpawnPos, Range{-100, 100})(
      "attackerDronePrefab", attackerDronePrefab)("healerDronePrefab", healerDronePrefab)(
      "luncherDronePrefab", luncherDronePrefab)("defenderDronePrefab", defenderDronePrefab)(
      "shopDronePrefab", shopDronePrefab)("shopItemHolderPrefab", shopItemHolderPrefab)(
      "shopItemHoldersParent", shopItemHoldersParent)("restShopPanels", restShopPanels)("nextLvlText", nextLvlText)(
      "nextLvlInfinityWarText", nextLvlInfinityWarText)("nextStageButton", nextStageButton)(
      "saveCrystalButton", saveCrystalButton)("acceptionPanel", acceptionPanel)("acceptionText", acceptionText)(
      "carriedCrystalsText", carriedCrystalsText)("bankedCrystalsText", bankedCrystalsText)("buySound", buySound)(
      "bankSound", bankSound)("shopLevel", shopLevel, Range{0, 3});
  texts::TuneText(t, "nextLvlInfinityWarTextKey", nextLvlInfinityWarTextKey, nextLvlInfinityWarText);
}

void RestShop::Awake() {
  // The rows' order, which is also the order purchases are told apart in.
  const Item* order[kOfferCount] = {&healthEmergency, &emergencyDrone, &weaponSpawn,  &healerDrone,
                                    &memoricallSpawn, &luncherDrone,   &upgradeCarts, &defenderDrone};
  // Holds addresses of the member offers, not copies: the healing price set at each opening is
  // seen through them, and InitializeShopMenu finds a row's index by comparing these addresses.
  for (int i = 0; i < kOfferCount; ++i) offers_[i] = order[i];
  // CurrentStageEnd schedules the opening by this same string, so the two spellings must stay
  // equal.
  BindOperation("StartRestShop", [this] { StartRestShop(); });
}

void RestShop::Start() {
  // StartRestShop calls Wire as well, so whichever of the two runs first does the work.
  Wire();
  w_.panel->SetActive(false);
  w_.question->SetActive(false);
}

// Resolves the widget paths once. wired_ is set on the last line, so a throw from ThrowIfMissing
// leaves the shop unwired, and the early return keeps the click handlers from being added a second
// time.
void RestShop::Wire() {
  if (wired_) return;
  WidgetFinder find(gameObject(), kTemplate);
  w_.panel = find.Object("restShopPanels", restShopPanels);
  w_.holders = find.Object("shopItemHoldersParent", shopItemHoldersParent);
  w_.question = find.Object("acceptionPanel", acceptionPanel);
  w_.nextLabel = find.Widget<gui::Label>("nextLvlText", nextLvlText);
  w_.questionText = find.Widget<gui::Label>("acceptionText", acceptionText);
  w_.carried = find.Widget<gui::Label>("carriedCrystalsText", carriedCrystalsText);
  w_.banked = find.Widget<gui::Label>("bankedCrystalsText", bankedCrystalsText);
  w_.next = find.Widget<gui::Button>("nextStageButton", nextStageButton);
  w_.bank = find.Widget<gui::Button>("saveCrystalButton", saveCrystalButton);
  // The question object can still be null here, because missing widgets are reported only by
  // ThrowIfMissing below.
  if (GameObject* q = w_.question.get()) {
    w_.accept = q->GetComponent<IAcceptionPanel>();
    if (!w_.accept) find.Problem("acceptionPanel: \"" + acceptionPanel + "\" has no AcceptionPanel");
  }
  find.TemplateNamed("shopItemHolderPrefab", shopItemHolderPrefab);
  find.ThrowIfMissing();
  // Saved before any opening can overwrite the label with the endless text; StartRestShop puts it
  // back in chapter play.
  chapterNextText_ = w_.nextLabel->text;
  w_.next->onClick.Add(this, [this] { OnClickNextStage(); });
  w_.bank->onClick.Add(this, [this] { OnClickSaveCrystal(); });
  wired_ = true;
}

GameManager* RestShop::Run() {
  // Looked up again whenever the handle is empty, and the result may still be null, so callers
  // check it.
  if (!run_) run_ = scene().FindObjectOfType<GameManager>(true);
  return run_.get();
}

bool RestShop::IsOpen() const { return open_; }

bool RestShop::IsAsking() const {
  GameObject* q = w_.question.get();
  return open_ && q && q->activeSelf();
}

void RestShop::Update() {
  // Back (Esc, the gamepad's B) answers an open question with no.
  if (!IsAsking()) return;
  // A Back press that the GUI has already used is skipped, so one press does not act twice.
  if (Input::Current().Pressed(Key::Back) && !gui::KeyUsed(scene().engine(), Key::Back)) CloseAcceptionPanel();
}

// ---- Stage end and opening.

void RestShop::CurrentStageEnd() {
  GameObject* player = PlayerLink::FindPlayer(scene());
  // Without a player the offset counts from the origin. With the default offset of (0, 9), a
  // player at (4, 2) gets the greeter at (4, 11).
  Vec2 at = (player ? player->position() : Vec2{}) + shopDroneSpawnPos;
  if (Templates::Exists(shopDronePrefab)) {
    GameObject* o = Templates::Instantiate(shopDronePrefab, at, 0, nullptr, &scene());
    // The greeter only shows: whether it is there leaves the run's state alone.
    o->SetShowOnly(true);
    shopDrone = o->GetComponent<ShopDrone>();
  }
  Invoke("StartRestShop", startRestMenuDelay);
  // The drones bought at the last visit served through this stage: they go now.
  AttackerDroneDeactivate();
  HealerDroneDeactivate();
  LuncherDroneDeactivate();
  DefenderDroneDeactivate();
}

void RestShop::StartRestShop() {
  Wire();
  GameManager* run = Run();
  // A run that ended meanwhile (through the portal) opens no shop over its result.
  if (run && run->runEnded) return;
  // Comes after the check for an ended run, so that the early return does not leave the game
  // frozen. EndRestMenu sets the scale back to 1.
  Time::SetTimeScale(0);
  open_ = true;
  bankedThisVisit_ = false;
  w_.panel->SetActive(true);
  if (auto* group = w_.panel->GetComponent<gui::CanvasGroup>()) group->alpha = 1;
  w_.question->SetActive(false);
  w_.bank->interactable = true;
  bool endless = ChapterManager::Instance().IsGameInfinityWar();
  w_.nextLabel->text = endless ? nextLvlInfinityWarText : chapterNextText_;
  if (IHudView* hud = scene().FindObjectOfType<IHudView>(true)) hud->UpdateSafeCrystalNumberRestShop();
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(run ? run->GetMenuMusicPitch() : 0.9f, 0.5f);
  // The healing is priced by the health missing; at full health it is sold from the start.
  if (Player* player = scene().FindObjectOfType<Player>()) {
    // With 100 maximum health, 70 left and 20 crystals a point, the price is 30 x 20 = 600; the
    // cast drops any fraction. This is written into the offer itself, and the stage's multiplier
    // is applied later, on the row's copy.
    healthEmergency.Price = static_cast<int>((player->currentMaxHP - player->hp) * eachHealthPrice);
    // Assigned in both directions at each opening, so a visit at full health does not leave the
    // healing sold for the next one.
    healthEmergency.Saled = healthEmergency.Price == 0;
  }
  // Old row objects and their copies go before new ones are built. BuyItem marks only the copies
  // as sold, so clearing them puts the offers back on sale each visit.
  for (GameObject* child : w_.holders->children()) Destroy(child);
  for (Item& row : rows_) row = Item{};
  for (const Item* offer : offers_) InitializeShopMenu(*offer);
  ShowCounters();
}

void RestShop::InitializeShopMenu(const Item& item) {
  // The offer is recognised by address, so a copy of an offer finds no index and builds no row.
  int index = -1;
  for (int i = 0; i < kOfferCount; ++i)
    if (offers_[i] == &item) index = i;
  if (index < 0) return;
  GameObject* o = Templates::Instantiate(shopItemHolderPrefab, {0, 0}, 0, w_.holders.get(), &scene());
  auto* holder = o->GetComponent<RestShopItemHolder>();
  if (!holder) holder = o->AddComponent<RestShopItemHolder>();
  Item copy = item;
  // Scaled on the copy, so the multiplier does not pile up over visits: a base of 150 at 1.5 gives
  // 225 now, and the next visit starts from 150 again. Fractions are cut off.
  copy.Price = static_cast<int>(item.Price * ChapterManager::Instance().GetStagePriceMultyplier());
  holder->Setup(copy.IconSprite, copy.ShownName, copy.ShownDescription, copy.Price, shopLevel < copy.ShopLevelNeed,
                copy.ShopLevelNeed);
  // Must follow Setup, which resets the row's face. Sold takes precedence over unavailable.
  if (copy.Saled)
    holder->ShowSold();
  else if (!CanDeliver(copy))
    holder->ShowUnavailable();
  copy.BuyButton = holder->GetButton();
  copy.ItemHolder = holder;
  // Stored only once the button and holder are filled in, since buying later finds the row through
  // its ItemHolder.
  rows_[index] = copy;
  // Captures the index rather than the local copy, so a click reads the row as it stands then,
  // including its Saled mark.
  copy.BuyButton->onClick.Add(this, [this, index] { OnClickBuyItems(rows_[index]); });
}

RestShopItemHolder* RestShop::Row(int index) const {
  return index >= 0 && index < kOfferCount ? rows_[index].ItemHolder.get() : nullptr;
}

void RestShop::ShowCounters() {
  GameManager* run = Run();
  w_.carried->text = std::to_string(run ? run->UnsafeCrystals() : 0);
  w_.banked->text = std::to_string(PlayerPrefs::GetInt(prefs::kCrystalNumber));
}

// ---- Buying.

const std::string* RestShop::DronePrefabOf(const Item& item) const {
  // Matches by Name, and the first match wins. Null means that the offer is not a drone.
  if (item.Name == emergencyDrone.Name) return &attackerDronePrefab;
  if (item.Name == healerDrone.Name) return &healerDronePrefab;
  if (item.Name == luncherDrone.Name) return &luncherDronePrefab;
  if (item.Name == defenderDrone.Name) return &defenderDronePrefab;
  return nullptr;
}

bool RestShop::CanDeliver(const Item& item) const {
  // Offers named like one before them in the dispatch order are that one.
  for (const Item* other : {&healthEmergency, &weaponSpawn, &memoricallSpawn})
    if (item.Name == other->Name) return true;
  // An offer without a drone template, such as the upgrade cards, has nothing to check and counts
  // as deliverable.
  const std::string* prefab = DronePrefabOf(item);
  return !prefab || Templates::Exists(*prefab);
}

// Whether `item` may be bought now: open, unlocked, not sold, deliverable, affordable.
bool RestShop::Buyable(const Item& item) {
  GameManager* run = Run();
  if (!open_ || !run || item.Saled || shopLevel < item.ShopLevelNeed) return false;
  // The copy held by an open question keeps its old Saled value, so the row is asked as well; it
  // knows about a sale made since.
  if (RestShopItemHolder* row = item.ItemHolder.get(); row && (row->sold() || row->locked())) return false;
  // Having exactly the price is enough: 225 carried crystals buy an offer at 225.
  if (run->UnsafeCrystals() < item.Price) return false;
  // Tested last, so the warning appears only for an offer that could otherwise be bought.
  // CanDeliver fails only when DronePrefabOf gives a name, so the dereference below has a target.
  if (!CanDeliver(item)) {
    log::Warning("RestShop: \"" + item.Name + "\" cannot be delivered: there is no template \"" + *DronePrefabOf(item) +
                 "\"; nothing was spent");
    return false;
  }
  return true;
}

void RestShop::OnClickBuyItems(const Item& item) {
  if (!Buyable(item)) return;
  // The question outlives this call, so its callback owns a copy with the price that was asked
  // about.
  Item copy = item;
  Ask(texts::Formatted("rest.ask.buy", {item.ShownName, std::to_string(item.Price)}), [this, copy] { BuyItem(copy); });
}

void RestShop::BuyItem(const Item& item) {
  // Checked again because the answer comes later than the click; a refusal closes the question and
  // spends nothing.
  if (!Buyable(item)) {
    CloseAcceptionPanel();
    return;
  }
  // Buyable has just shown that the run exists and holds enough crystals, so Run() is not null and
  // the count does not drop below zero.
  Run()->ChangeCrystalCount(-item.Price);
  log::Info("rest shop: bought \"" + item.Name + "\" for " + std::to_string(item.Price));
  // `item` may be the question's copy, so the stored row is found by its holder. Testing the
  // holder first keeps rows with empty handles from matching each other.
  for (Item& row : rows_)
    if (row.ItemHolder && row.ItemHolder == item.ItemHolder) row.Saled = true;
  if (RestShopItemHolder* row = item.ItemHolder.get()) row->ShowSold();
  PlaySoundClip(buySound);
  // Effects are chosen by Name and the first match wins, so each offer needs a name of its own for
  // its effect to be reached.
  if (item.Name == healthEmergency.Name)
    EmergencyHealing();
  else if (item.Name == emergencyDrone.Name)
    AttackerDronCall();
  else if (item.Name == weaponSpawn.Name)
    SpawnGun();
  else if (item.Name == memoricallSpawn.Name)
    SpawnMemoricall();
  else if (item.Name == healerDrone.Name)
    HealerDroneCall();
  else if (item.Name == luncherDrone.Name)
    LuncherDroneCall();
  else if (item.Name == defenderDrone.Name)
    DefenderDronCall();
  else if (item.Name == upgradeCarts.Name)
    UpgradeCartShow();
  CloseAcceptionPanel();
  ShowCounters();
}

// ---- The offers' effects.

void RestShop::EmergencyHealing() {
  // Heals the gap as it stands now, so 70 of 100 health receives 30.
  if (Player* player = scene().FindObjectOfType<Player>()) player->HealPlayer(player->currentMaxHP - player->hp);
}

GameObject* RestShop::CallDrone(const std::string& prefab) {
  GameObject* player = PlayerLink::FindPlayer(scene());
  if (!player) return nullptr;
  if (!Templates::Exists(prefab)) {
    log::Warning("RestShop: no drone template \"" + prefab + "\"");
    return nullptr;
  }
  int angle = Random::Range(0, 360);
  // A unit direction at a whole degree, scaled by droneSpawnRadius, is placed in the player's
  // local space, so the player's own transform applies to the offset.
  Vec2 at = player->TransformPoint(Vec2::FromAngleDeg(static_cast<float>(angle)) * droneSpawnRadius);
  return Templates::Instantiate(prefab, at, 0, nullptr, &scene());
}

void RestShop::AttackerDronCall() {
  // The flag is set even if CallDrone returns null; Dismiss copes with a set flag and an empty
  // handle. The other three drone calls follow the same pattern.
  AttackerDroneActivated = true;
  currentAttackerDrone = CallDrone(attackerDronePrefab);
}
void RestShop::HealerDroneCall() {
  healerDroneActivated = true;
  currentHealerDrone = CallDrone(healerDronePrefab);
}
void RestShop::LuncherDroneCall() {
  missleLuncherDroneActivated = true;
  currentLuncherDrone = CallDrone(luncherDronePrefab);
}
void RestShop::DefenderDronCall() {
  defenderDroneActivated = true;
  currentDefenderDrone = CallDrone(defenderDronePrefab);
}

void RestShop::SpawnGun() {
  GameManager* run = Run();
  GameObject* player = PlayerLink::FindPlayer(scene());
  if (!run || !player) return;
  // With the default offset, a player at (10, 4) gets the gun at (7.5, 5.5). SpawnMemoricall's
  // default mirrors it to (12.5, 5.5), which keeps the two apart.
  Vec2 at = player->position() + weaponSpawnPos;
  run->SpawnNewGun(at.x, at.y);
}

void RestShop::SpawnMemoricall() {
  GameManager* run = Run();
  GameObject* player = PlayerLink::FindPlayer(scene());
  if (!run || !player) return;
  Vec2 at = player->position() + memoricallSpawnPos;
  run->SpawnNewMemoricall(at.x, at.y);
}

void RestShop::UpgradeCartShow() {
  // The choice is a delayed call on game time: it opens a second after the shop has closed.
  if (auto* levels = scene().FindObjectOfType<PlayerLevelManager>()) levels->SelectUpgradeCartOnStart();
}

// Clears the flag and the handle before touching the drone, so a repeated call does nothing. A
// drone that is gone or already being destroyed is left alone; one with IDismissableDrone is told
// to deactivate, and others are destroyed outright.
void RestShop::Dismiss(bool& flag, Ref<GameObject>& drone) {
  if (!flag) return;
  flag = false;
  GameObject* o = drone.get();
  drone.Reset();
  if (!o || o->destroying()) return;
  if (auto* d = o->GetComponent<IDismissableDrone>())
    d->DeactivateDrone();
  else
    Destroy(o);
}

void RestShop::AttackerDroneDeactivate() { Dismiss(AttackerDroneActivated, currentAttackerDrone); }
void RestShop::HealerDroneDeactivate() { Dismiss(healerDroneActivated, currentHealerDrone); }
void RestShop::LuncherDroneDeactivate() { Dismiss(missleLuncherDroneActivated, currentLuncherDrone); }
void RestShop::DefenderDroneDeactivate() { Dismiss(defenderDroneActivated, currentDefenderDrone); }

// ---- Banking and continuing.

void RestShop::OnClickSaveCrystal() {
  if (!open_ || bankedThisVisit_) return;
  GameManager* run = Run();
  // Used only for the question's text; SaveCrystals reads the amount again when the answer comes.
  int n = run ? run->UnsafeCrystals() : 0;
  Ask(texts::Formatted("rest.ask.bank", {std::to_string(n)}), [this] { SaveCrystals(); });
}

void RestShop::SaveCrystals() {
  GameManager* run = Run();
  if (!open_ || bankedThisVisit_ || !run) {
    CloseAcceptionPanel();
    return;
  }
  log::Info("rest shop: banked " + std::to_string(run->UnsafeCrystals()));
  // Read before OnExtractCrystal, so the total does not depend on what that call leaves carried.
  bankedInRun += run->UnsafeCrystals();
  run->OnExtractCrystal();
  // Blocks a second banking until StartRestShop clears it; the disabled button below is only the
  // visible side of this.
  bankedThisVisit_ = true;
  w_.bank->interactable = false;
  PlaySoundClip(bankSound);
  CloseAcceptionPanel();
  ShowCounters();
}

void RestShop::OnClickNextStage() {
  if (!open_) return;
  Ask(texts::Get(ChapterManager::Instance().IsGameInfinityWar() ? "rest.ask.next_wave" : "rest.ask.next_stage"),
      [this] { EndRestMenu(); });
}

int RestShop::GrownCrystals(int carried) {
  // 5 carried gives 7.5 and becomes 8, while 3 gives 4.5 and becomes 4, the even neighbour.
  return static_cast<int>(RoundHalfEven(static_cast<double>(carried) * 1.5, 0));
}

void RestShop::EndRestMenu() {
  if (!open_) return;
  // Cleared first, so a second accept returns at the check above and no purchase or banking can
  // pass any more.
  open_ = false;
  GameManager* run = Run();
  Time::SetTimeScale(1);
  // The growth comes before both the HUD update and StartNextStage, so each works with the grown
  // amount. Endless play carries the count on unchanged.
  if (run && !ChapterManager::Instance().IsGameInfinityWar())
    run->SetUnsafeCrystals(GrownCrystals(run->UnsafeCrystals()));
  if (IHudView* hud = scene().FindObjectOfType<IHudView>(true)) hud->SetCrystalNumber(run ? run->UnsafeCrystals() : 0);
  if (run) run->StartNextStage();
  CloseAcceptionPanel();
  // The greeter may be absent, as when its template did not exist at the stage's end.
  if (ShopDrone* drone = shopDrone.get()) drone->GoOut();
  shopDrone.Reset();
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(1, 0.5f);
  w_.panel->SetActive(false);
}

void RestShop::Ask(const std::string& question, std::function<void()> onAccept) {
  w_.questionText->text = question;
  w_.question->SetActive(true);
  // Only the decline callback closes the panel here; the accepted actions call CloseAcceptionPanel
  // themselves.
  w_.accept->Acception(std::move(onAccept), [this] { CloseAcceptionPanel(); });
}

void RestShop::CloseAcceptionPanel() {
  if (GameObject* q = w_.question.get()) q->SetActive(false);
}

}  // namespace rf
