#pragma once
// Experience and level-up, on the player object.
//
// Draws nearby pickups to the player, adds up experience, raises the level
// when the experience passes a growing threshold and then opens the level-up
// panel: the game pauses (time scale 0) and a row of upgrade cards from the
// "Upgrade Manager" catalogue is offered. Choosing a card applies that
// upgrade's next level and resumes the game.
//
// Every level-up is offered: one that comes while another's row waits (two
// orbs close together) is queued. The panel opens once; choosing a card of
// one row deals the next row at once, and the game resumes after the last.
//
// Levels: the total experience for level n is
//   firstLevelUpXpNeed * n + increaseNextLevelNeedPerLvl * (1 + 2 + ... + (n - 1)),
// 100, 225, 375, 550, 750 with the defaults. At most one level is gained per
// orb; surplus experience counts toward the next one.
//
// The panel: the level manager owns the row's state (which cards, whether
// the panel is open, the refresh button); the card panel of the HUD
// (ui/card_panel.h) draws it and turns clicks, touches, the Choice keys and
// the gamepad into ChooseCard / OnRefreshButtonClick. Without a HUD (headless
// runs, the bot, tests) the same calls work on the state alone.
#include <string>
#include <vector>

#include "common/player_level.h"
#include "common/sound_clip.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Player;
class IHudView;
class IRunController;
class Upgrade;
class UpgradeManager;
class UpgradeUIHolder;

class PlayerLevelManager : public Component, public IPlayerLevel {
  RF_COMPONENT(PlayerLevelManager)
 public:
  // ---- Tuning values (content; these are the component's own defaults).
  float initGetXpRange = 3;
  float firstLevelUpXpNeed = 100;
  float increaseNextLevelNeedPerLvl = 25;
  float initialNumberOfXpGetMultyplier = 1;
  int NumberOfCart = 3;
  std::string upgradeHolderPrefab = "Upgrade Card";  // template of one card
  float CartParentLess5CartScale = 0.9f;
  float CartParentMore4CartScale = 0.85f;
  std::string levelUpParticle = "Level Up Effect";  // template ("" = none)
  Vec2 initLvlParticleScale{0.2f, 0.2f};
  Vec2 targetLvlParticleScale{2.5f, 2.5f};
  float scaleChangeSpeed = 5;
  float openUpgradeMenuDelay = 0.5f;
  float knockBackPower = 600;
  float knockBackRadius = 8;
  int priceOfRefresh = 5;
  SoundClip XpCollectSound, getCartSound, levelUpSound, refreshSound, noCrystalSound;

  // ---- Run state.
  float currentXP = 0;
  float nextLevelXpNeed = 0;
  float currentLevelXpNeed = 0;
  int currentLevel = 0;
  float currentGetXpRange = 0;
  float currentNumberOfXpGetMultyplier = 0;
  int refreshCartAbilityLvl = 0;  // 0 no refresh, 1 paid, 2 free
  bool refreshed = false;

  // Raised at every level-up.
  Event<> OnLevelUpEvent;

  // The level-up panel and its row: objects of the scene (the HUD's card
  // panel provides them; without one, bare objects are made at Start).
  Ref<GameObject> LevelUpPanel;
  Ref<GameObject> upgradesCartParent;
  // The refresh button as shown.
  bool refreshBtnActive = false;
  bool freeTextActive = false;
  bool priceTextActive = false;
  std::string priceText;

  // ---- Interface.
  int GetPlayerLevel() const override { return currentLevel; }
  void GetXP(float xp) override;
  void ChangeGetItemRange(float p);
  void ChangeXpGetMultyplier(float p);
  void ChangeCartCount(int count);
  // An extra card choice without a level-up, 1 s of game time later.
  void SelectUpgradeCartOnStart();
  void SetRefreshLevel(int level) { refreshCartAbilityLvl = level; }
  int GetRefreshLevel() const { return refreshCartAbilityLvl; }

  // One more choice without a level-up: opens the panel (deals the cards,
  // sets up the refresh button, shows the panel, time scale 0), or, when it
  // is open, queues another row after the one shown (bound as the operation
  // "UpgradeMenuSet").
  void UpgradeMenuSet();
  // Deals a fresh row of cards.
  void CartSetup();
  void RefreshButtonSet();
  void Refresh(int price);
  // The refresh button's click: a refresh at the price set up for it.
  void OnRefreshButtonClick();
  // A card was chosen: deals the next row when another choice waits, else
  // hides the panel, time scale 1.
  void OnSelectUpgrade();

  // The panel as the player (or the bot) sees it.
  bool IsPanelOpen() const;
  // The cards of the open row, in order (cards being replaced are left out).
  std::vector<UpgradeUIHolder*> GetCards() const;
  // Chooses card `index` of the open row (0 is the left-most). False when
  // the panel is closed or there is no such card.
  bool ChooseCard(int index);

  // The choices owed: the row shown (or about to be) and those queued after it.
  int WaitingChoices() const { return waitingChoices_; }
  // How many rows have been dealt for choices (a refresh does not count): a
  // new row shows as a change of this number.
  int OffersDealt() const { return offersDealt_; }
  // The row shown was dealt in this frame by the choice of the row before
  // (the keys of that frame belong to the old row).
  bool NextRowJustDealt() const;

  // The level-up effect still on the player, if any (tests).
  GameObject* levelUpEffect() const { return levelUpEffect_.get(); }
  Player* player() const { return player_.get(); }

  // ---- Lifecycle.
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence LevelUpSequence();
  void LevelUp();
  // Shows the panel with a row for the first waiting choice, unless it is open or nothing waits.
  void OpenPanel();
  void DealOffer();
  void Attract();
  int CarriedCrystals() const;
  void SetCarriedCrystals(int count);

  Ref<Player> player_;
  Ref<IHudView> presentor_;
  Ref<GameObject> levelUpEffect_;
  std::vector<Ref<UpgradeUIHolder>> cards_;
  int refreshPrice_ = 0;
  int waitingChoices_ = 0;
  int offersDealt_ = 0;
  long long nextRowFrame_ = -1;     // the frame in which a choice dealt the next row
  std::vector<Collider*> inRange_;  // Attract's query, kept between frames
};

// Puts a level manager on the player's object (unless it has one), with the
// tuning of the template "Player Level Manager"; returns it.
PlayerLevelManager* AttachLevelManager(GameObject& player);

}  // namespace rf
