/*
 * Turns collected experience into levels, and levels into a paused choice of upgrade cards. GetXP
 * adds experience, and crossing the threshold starts a timed sequence that leads to OpenPanel,
 * which deals a row and stops time. A chosen card comes back through OnSelectUpgrade, which deals
 * the next row or lets the game run again. The count of waiting choices ties these steps together:
 * it is raised before the panel is asked for and lowered as choices are made. Awake must copy the
 * tuning into the run values before experience arrives, and Start must settle the panel before a
 * row is dealt.
 */
#include "player/player_level_manager.h"

#include <algorithm>
#include <memory>

#include "common/hud_view.h"
#include "common/run_controller.h"
#include "common/tags.h"
#include "platform/engine.h"
#include "platform/hash.h"
#include "platform/layers.h"
#include "platform/numbers.h"
#include "platform/physics.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/level_up_panel.h"
#include "player/player.h"
#include "player/power_template.h"
#include "player/upgrade_manager.h"
#include "player/upgrade_ui_holder.h"
#include "weapons/collectable_item.h"

namespace rf {

void PlayerLevelManager::Tune(Tuner& t) {
  // The lower bound of 1 keeps the threshold rising at each level even when the per-level increase
  // is 0.
  t("initGetXpRange", initGetXpRange, Range{0, 1000})("firstLevelUpXpNeed", firstLevelUpXpNeed, Range{1, 1e6})(
      "increaseNextLevelNeedPerLvl", increaseNextLevelNeedPerLvl, Range{0, 1e6})(
      "initialNumberOfXpGetMultyplier", initialNumberOfXpGetMultyplier, Range{0, 1000});
  t("NumberOfCart", NumberOfCart, Range{0, 20})("upgradeHolderPrefab", upgradeHolderPrefab)(
      "CartParentLess5CartScale", CartParentLess5CartScale, Range{0, 100})("CartParentMore4CartScale",
                                                                           CartParentMore4CartScale, Range{0, 100});
  t("levelUpParticle", levelUpParticle)("initLvlParticleScale", initLvlParticleScale, Range{0, 100})(
      "targetLvlParticleScale", targetLvlParticleScale, Range{0, 100})("scaleChangeSpeed", scaleChangeSpeed,
                                                                       Range{0, 1000});
  t("openUpgradeMenuDelay", openUpgradeMenuDelay, Range{0, 60})("knockBackPower", knockBackPower, Range{-1e5, 1e5})(
      "knockBackRadius", knockBackRadius, Range{0, 1000})("priceOfRefresh", priceOfRefresh, Range{0, 1e6});
  t("XpCollectSound", XpCollectSound)("getCartSound", getCartSound)("levelUpSound", levelUpSound)(
      "refreshSound", refreshSound)("noCrystalSound", noCrystalSound);
}

void PlayerLevelManager::Awake() {
  BindOperation("UpgradeMenuSet", [this] { UpgradeMenuSet(); });
  // The player's guns must exist before the run upgrades take their list.
  Scene& s = scene();
  // An equal order is moved as well, so this component's order ends strictly above the player's.
  if (s.StartOrderOf(kTypeName) <= s.StartOrderOf(Player::kTypeName))
    s.SetStartOrder(kTypeName, s.StartOrderOf(Player::kTypeName) + 1);
  // The run state is set here, before any Start, so that the run controller
  // (which may start first) can already change the experience factor.
  currentXP = 0;
  waitingChoices_ = 0;
  currentLevelXpNeed = 0;
  currentLevel = 0;
  currentGetXpRange = initGetXpRange;
  currentNumberOfXpGetMultyplier = initialNumberOfXpGetMultyplier;
  nextLevelXpNeed = firstLevelUpXpNeed;
  // Room for the pickups a long stage leaves around the player, so the
  // frame in which more than ever lie in reach does not grow the list.
  inRange_.reserve(256);
}

void PlayerLevelManager::Start() {
  player_ = GetComponent<Player>();
  presentor_ = RefTo(scene().FindObjectOfType<IHudView>(true));
  // The HUD's card panel gives the panel and its row; otherwise make bare ones.
  if (!LevelUpPanel)
    if (auto* cards = scene().FindObjectOfType<ILevelUpPanel>(true)) {
      LevelUpPanel = cards->LevelUpPanelObject();
      upgradesCartParent = cards->CardRow();
    }
  if (!LevelUpPanel) {
    GameObject* panel = scene().CreateObject("Level Up Panel");
    GameObject* row = scene().CreateObject("Upgrade Cards", panel);
    // IsPanelOpen reads the active flag, so a bare panel left active would count as open and
    // OpenPanel would never deal a row.
    panel->SetActive(false);
    LevelUpPanel = panel;
    upgradesCartParent = row;
  } else if (!upgradesCartParent) {
    // Without a row of its own the panel serves as the row, and CartSetup then clears the panel's
    // children before each deal.
    upgradesCartParent = LevelUpPanel.get();
  }
  if (presentor_) presentor_->InitializeLevelSlider(0, firstLevelUpXpNeed, 0, 0);
  UpgradeManager::Instance().OnStart();
}

void PlayerLevelManager::Update() { Attract(); }

void PlayerLevelManager::Attract() {
  if (currentGetXpRange <= 0) return;
  // Only pickups are drawn in; in a crowd the circle holds mostly enemies.
  const uint32_t mask = Layers::QueryMask({layer_names::kPickups});
  Physics::OverlapCircle(scene(), gameObject().position(), currentGetXpRange, inRange_, mask);
  for (Collider* c : inRange_) {
    // The collider may sit on a child of the pickup, so the search goes up through the parents.
    // Items already on their way are skipped, as the circle finds them again each frame.
    auto* item = c->gameObject().GetComponentInParent<CollectableItem>();
    if (item && !item->IntoPlayer) item->GoTOPlayer();
  }
}

// The factor is applied on arrival, so a later change of it affects only later orbs. The threshold
// is tested once per call: with the defaults, an orb of 300 at zero experience gives level 1 and a
// threshold of 225, and the next orb, however small, gives level 2.
void PlayerLevelManager::GetXP(float xp) {
  currentXP += currentNumberOfXpGetMultyplier * xp;
  if (presentor_) presentor_->SetLevelSlider(currentXP);
  PlaySoundClip(XpCollectSound);
  if (currentXP >= nextLevelXpNeed) {
    currentLevel += 1;
    // The old threshold becomes the slider's lower end. With the defaults, reaching level 2 moves
    // the span from 100..225 to 225..375, since 225 + 100 + 25 * 2 = 375.
    float old = nextLevelXpNeed;
    currentLevelXpNeed = old;
    nextLevelXpNeed = old + firstLevelUpXpNeed + increaseNextLevelNeedPerLvl * static_cast<float>(currentLevel);
    if (presentor_) presentor_->InitializeLevelSlider(currentLevelXpNeed, nextLevelXpNeed, currentXP, currentLevel);
    // Must come before the panel is asked for, because OpenPanel does nothing while the count is
    // zero.
    ++waitingChoices_;  // this level's row, after any still waiting
    LevelUp();
    OnLevelUpEvent.Raise();
  }
}

// The percentage is of the initial range, so changes add up and do not compound: with a range of
// 3, two calls with 20 give 3.6 and then 4.2.
void PlayerLevelManager::ChangeGetItemRange(float p) { currentGetXpRange += p / 100.0f * initGetXpRange; }

// Also a percentage of the initial factor; rounding to three decimals keeps repeated small
// additions from drifting. From 1, two calls with 10 give 1.1 and then 1.2.
void PlayerLevelManager::ChangeXpGetMultyplier(float p) {
  currentNumberOfXpGetMultyplier =
      RoundHalfEven(currentNumberOfXpGetMultyplier + p / 100.0f * initialNumberOfXpGetMultyplier, 3);
}

// The scale changes at once, but the number of cards shown changes only at the next deal. With the
// defaults, 4 cards use 0.9 and 5 use 0.85.
void PlayerLevelManager::ChangeCartCount(int count) {
  NumberOfCart += count;
  float s = NumberOfCart < 5 ? CartParentLess5CartScale : CartParentMore4CartScale;
  if (GameObject* row = upgradesCartParent.get()) row->SetLocalScale({s, s});
}

void PlayerLevelManager::SelectUpgradeCartOnStart() { Invoke("UpgradeMenuSet", 1.0f); }

void PlayerLevelManager::LevelUp() {
  // A new level-up replaces the sequence of one still running (its choice
  // stays queued). Its effect goes with it, so no effect object is left
  // behind on the player.
  if (GameObject* old = levelUpEffect_.get()) Destroy(old);
  levelUpEffect_.Reset();
  StartSequence("LevelUp", LevelUpSequence());
}

// Grows the effect, waits, opens the panel and then shrinks the effect. The effect is looked up
// through its handle after every pause, because it can be destroyed while the sequence is
// suspended.
Sequence PlayerLevelManager::LevelUpSequence() {
  PlaySoundClip(levelUpSound);
  if (Player* p = player_.get()) p->KnockBackWave(knockBackRadius, knockBackPower);
  if (!levelUpParticle.empty()) {
    GameObject* effect = InstantiateTurnedAsTemplate(levelUpParticle, gameObject().position(), &gameObject());
    effect->SetLocalScale(initLvlParticleScale);
    levelUpEffect_ = effect;
  }
  float t = 0;
  while (t < 1) {
    if (GameObject* e = levelUpEffect_.get())
      e->SetLocalScale(Lerp(initLvlParticleScale, targetLvlParticleScale, Clamp01(t)));
    // At speed 5 the growth takes about 0.2 s, so with the default delay of 0.5 s the panel opens
    // about 0.7 s after the level-up.
    t += Time::deltaTime() * scaleChangeSpeed;
    co_await NextFrame();
  }
  co_await WaitSeconds{openUpgradeMenuDelay};
  OpenPanel();
  // The growing loop ends before it draws t = 1, so the full size is set here.
  if (GameObject* e = levelUpEffect_.get()) e->SetLocalScale(targetLvlParticleScale);
  t = 1;
  while (t > 0) {
    if (GameObject* e = levelUpEffect_.get())
      e->SetLocalScale(Lerp(initLvlParticleScale, targetLvlParticleScale, Clamp01(t)));
    t -= Time::deltaTime() * scaleChangeSpeed;
    co_await NextFrame();
  }
  if (GameObject* e = levelUpEffect_.get()) Destroy(e);
  levelUpEffect_.Reset();
}

void PlayerLevelManager::UpgradeMenuSet() {
  ++waitingChoices_;
  OpenPanel();
}

// Two cases end here: a row is already shown and must not be replaced, or the choice was already
// made in a row dealt earlier, before this level's sequence got this far.
void PlayerLevelManager::OpenPanel() {
  if (waitingChoices_ <= 0 || IsPanelOpen()) return;
  DealOffer();
  if (GameObject* panel = LevelUpPanel.get()) panel->SetActive(true);
  Time::SetTimeScale(0);
}

// For a new choice only. A refresh calls CartSetup directly, so the button stays spent and the
// count of offers does not move.
void PlayerLevelManager::DealOffer() {
  CartSetup();
  RefreshButtonSet();
  ++offersDealt_;
}

void PlayerLevelManager::CartSetup() {
  if (GameObject* row = upgradesCartParent.get())
    for (GameObject* card : row->children()) Destroy(card);
  cards_.clear();
  UpgradeManager& catalogue = UpgradeManager::Instance();
  std::vector<Upgrade*> offer = catalogue.GetRandomUpgrades(NumberOfCart);
  // At most one filler is added: with 3 cards wanted, 2 found gives a row of 3, and 1 found gives
  // a row of 2.
  if (static_cast<int>(offer.size()) < NumberOfCart)
    if (Upgrade* filler = catalogue.GetPublicUpgrade()) offer.push_back(filler);
  for (Upgrade* u : offer) {
    GameObject* card = Templates::Instantiate(upgradeHolderPrefab, {}, 0, upgradesCartParent.get(), &scene());
    auto* holder = card->GetComponent<UpgradeUIHolder>();
    if (!holder) holder = card->AddComponent<UpgradeUIHolder>();
    holder->levelManager = this;
    holder->Setup(u);
    cards_.push_back(holder);
  }
}

// Sets the button up for one row. SetRefreshLevel only stores the level, so a change made while a
// row is shown takes effect at the next deal. Any level other than 0 and 2 is treated as paid.
void PlayerLevelManager::RefreshButtonSet() {
  if (refreshCartAbilityLvl == 0) {
    refreshBtnActive = false;
    return;
  }
  refreshBtnActive = true;
  refreshed = false;
  if (refreshCartAbilityLvl == 2) {
    freeTextActive = true;
    priceTextActive = false;
    refreshPrice_ = 0;
  } else {
    freeTextActive = false;
    priceTextActive = true;
    priceText = std::to_string(priceOfRefresh);
    // Kept apart from the tuning value so that a click charges the price set up with this row.
    refreshPrice_ = priceOfRefresh;
  }
}

void PlayerLevelManager::OnRefreshButtonClick() {
  if (!refreshBtnActive || !IsPanelOpen()) return;
  Refresh(refreshPrice_);
}

// With 7 crystals and a price of 5, 2 remain. Without a run controller the count reads as 0, so a
// paid refresh is refused while a free one still works.
void PlayerLevelManager::Refresh(int price) {
  int crystals = CarriedCrystals();
  if (crystals < price) {  // not enough crystals: the offer and the crystals stay
    PlaySoundClip(noCrystalSound);
    return;
  }
  SetCarriedCrystals(crystals - price);
  if (presentor_) presentor_->SetCrystalNumber(CarriedCrystals());
  CartSetup();
  refreshed = true;
  // Allows one refresh per row; RefreshButtonSet turns the button on again with the next deal.
  refreshBtnActive = false;
  PlaySoundClip(refreshSound);
}

int PlayerLevelManager::CarriedCrystals() const {
  IRunController* run = scene().FindObjectOfType<IRunController>();
  return run ? run->UnsafeCrystals() : 0;
}

void PlayerLevelManager::SetCarriedCrystals(int count) {
  if (IRunController* run = scene().FindObjectOfType<IRunController>()) run->SetUnsafeCrystals(count);
}

// With two choices waiting, the first call leaves one and deals its row with time still stopped;
// the second leaves none, hides the panel and restarts time.
void PlayerLevelManager::OnSelectUpgrade() {
  PlaySoundClip(getCartSound);
  if (waitingChoices_ > 0) --waitingChoices_;
  if (waitingChoices_ > 0 && IsPanelOpen()) {  // the next level's row, still paused
    DealOffer();
    nextRowFrame_ = Time::frameCount();
    return;
  }
  if (GameObject* panel = LevelUpPanel.get()) panel->SetActive(false);
  Time::SetTimeScale(1);
}

bool PlayerLevelManager::NextRowJustDealt() const { return nextRowFrame_ == Time::frameCount(); }

bool PlayerLevelManager::IsPanelOpen() const {
  GameObject* panel = LevelUpPanel.get();
  return panel && panel->activeSelf();
}

// Destroyed cards and those being destroyed are skipped, so an index counts live cards only.
std::vector<UpgradeUIHolder*> PlayerLevelManager::GetCards() const {
  std::vector<UpgradeUIHolder*> out;
  for (auto& c : cards_)
    if (UpgradeUIHolder* h = c.get(); h && !h->gameObject().destroying()) out.push_back(h);
  return out;
}

bool PlayerLevelManager::ChooseCard(int index) {
  if (!IsPanelOpen()) return false;
  // A local list, so a new row dealt during the click does not change the one being indexed.
  auto cards = GetCards();
  if (index < 0 || index >= static_cast<int>(cards.size())) return false;
  cards[index]->OnClick();
  return true;
}

PlayerLevelManager* AttachLevelManager(GameObject& player) {
  if (auto* existing = player.GetComponent<PlayerLevelManager>()) return existing;
  auto levels = std::make_unique<PlayerLevelManager>();
  // The tuning is read before the component is added, because Awake copies the initial values into
  // the run state and would otherwise take the defaults.
  ReadTemplateComponent("Player Level Manager", *levels);
  return static_cast<PlayerLevelManager*>(player.AddComponent(std::move(levels)));
}

void PlayerLevelManager::HashState(StateHasher& h) const {
  h.Add(currentXP);
  h.Add(currentLevel);
  h.Add(currentGetXpRange);
  h.Add(currentNumberOfXpGetMultyplier);
}

}  // namespace rf
