#pragma once
// The rest shop between the stages of a run. When a stage ends the shop
// drone flies in, the drones bought at the last visit are sent away, and
// after `startRestMenuDelay` seconds the shop opens with the game stopped:
// the run's carried crystals buy eight fixed offers (healing, four drones,
// a gun holder, a memoricall holder, an extra upgrade card choice), may be
// banked once a visit, and the continue button starts the next stage (in
// chapter play the crystals carried on grow by half, halves rounding to
// the even neighbour). Every purchase, the banking and the continue ask
// first on the confirmation panel.
//
// The shop is the template "Rest Shop" (content/templates/rest_shop.json):
// a canvas carrying this component, with the hidden panel and its widgets
// below it, found by the paths in the tuning values (a missing one is a
// ContentError naming the file and the widget). Its panels take the mouse,
// touch, and the keys and gamepad through their focus scopes.
//
// An offer whose `ShopLevelNeed` is above the shop's level shows its
// locked face over a locked buy button and cannot be bought by any input.
// A drone offer whose template is not there is shown unavailable and, if
// pressed anyway, spends nothing (a warning names the template).
#include <functional>
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"
#include "run/run_parts.h"

namespace rf {

class GameManager;
class IAcceptionPanel;
class RestShopItemHolder;
class ShopDrone;
namespace gui {
class Button;
class Label;
}  // namespace gui

class RestShop : public Component, public IRestShop, public IShopLevel {
  RF_COMPONENT(RestShop)
 public:
  static constexpr const char* kTemplate = "Rest Shop";

  // One offer (configured in content).
  struct Item {
    std::string Name;  // purchases are told apart by it; the row shows it unless NameKey is given
    std::string Description;
    // The texts the row shows, by key (common/texts.h); without a key, Name and Description as written.
    std::string NameKey, DescriptionKey;
    std::string ShownName, ShownDescription;
    int Price = 0;           // base price in crystals
    std::string IconSprite;  // a RestShopIconView picture name
    int ShopLevelNeed = 0;   // the shop level from which it can be bought
    bool Saled = false;      // sold in this visit
    Ref<gui::Button> BuyButton;
    Ref<RestShopItemHolder> ItemHolder;
    void Tune(Tuner& t);
  };

  // ---- Tuning values.
  Item healthEmergency, emergencyDrone, weaponSpawn, healerDrone, memoricallSpawn, luncherDrone, upgradeCarts,
      defenderDrone;
  int eachHealthPrice = 20;
  float startRestMenuDelay = 3;
  float droneSpawnRadius = 15;
  Vec2 shopDroneSpawnPos{0, 9};
  Vec2 weaponSpawnPos{-2.5f, 1.5f};
  Vec2 memoricallSpawnPos{2.5f, 1.5f};
  std::string attackerDronePrefab = "Attacker Drone", healerDronePrefab = "Healer Drone",
              luncherDronePrefab = "Launcher Drone", defenderDronePrefab = "Defender Drone",
              shopDronePrefab = "Shop Drone";
  std::string shopItemHolderPrefab = "Rest Shop Item Holder";
  // Objects below the shop's canvas, by path.
  std::string shopItemHoldersParent = "Rest Shop Panel/Offers";
  std::string restShopPanels = "Rest Shop Panel";
  std::string nextLvlText = "Rest Shop Panel/Next Stage Button/Label";
  std::string nextLvlInfinityWarText = "Next wave";
  std::string nextLvlInfinityWarTextKey;  // when given, the text of this key instead
  std::string nextStageButton = "Rest Shop Panel/Next Stage Button";
  std::string saveCrystalButton = "Rest Shop Panel/Bank Button";
  std::string acceptionPanel = "Rest Shop Question";  // carries an IAcceptionPanel
  std::string acceptionText = "Rest Shop Question/Box/Text";
  std::string carriedCrystalsText = "Rest Shop Panel/Carried/Value";
  std::string bankedCrystalsText = "Rest Shop Panel/Banked/Value";
  SoundClip buySound, bankSound;

  // ---- State.
  int shopLevel = 0;
  bool AttackerDroneActivated = false, healerDroneActivated = false, missleLuncherDroneActivated = false,
       defenderDroneActivated = false;
  Ref<GameObject> currentAttackerDrone, currentHealerDrone, currentLuncherDrone, currentDefenderDrone;
  Ref<ShopDrone> shopDrone;
  // Crystals banked in this shop over the run (the run's summary reports it).
  int bankedInRun = 0;

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- The run controller's side.
  void CurrentStageEnd() override;

  // ---- The shop's operations.
  void StartRestShop();
  void InitializeShopMenu(const Item& item);
  void OnClickBuyItems(const Item& item);
  void BuyItem(const Item& item);
  void EmergencyHealing();
  void AttackerDronCall();
  void HealerDroneCall();
  void LuncherDroneCall();
  void DefenderDronCall();
  void SpawnGun();
  void SpawnMemoricall();
  void UpgradeCartShow();
  void AttackerDroneDeactivate();
  void HealerDroneDeactivate();
  void LuncherDroneDeactivate();
  void DefenderDroneDeactivate();
  void OnClickSaveCrystal();
  void SaveCrystals();
  void OnClickNextStage();
  void EndRestMenu();
  void CloseAcceptionPanel();
  void SetShopLevel(int level) override { shopLevel = level; }

  // The shop is open (its panel shown).
  bool IsOpen() const;
  // The confirmation panel is up.
  bool IsAsking() const;
  // Banked in this visit already.
  bool BankedThisVisit() const { return bankedThisVisit_; }
  // The eight offers make eight rows, in the order of the fields above.
  static constexpr int kOfferCount = 8;
  // The row of the offer at `index` of Offers() in this visit (null before the first opening).
  RestShopItemHolder* Row(int index) const;
  // The price of that row in this visit (its base price times the stage's multiplier).
  int RowPrice(int index) const { return index >= 0 && index < kOfferCount ? rows_[index].Price : 0; }
  gui::Button* BankButton() const { return w_.bank.get(); }
  gui::Button* NextStageButton() const { return w_.next.get(); }
  // What the continue button leaves carried in chapter play: `carried` x 1.5, halves to even.
  static int GrownCrystals(int carried);

 private:
  struct Widgets {
    Ref<GameObject> panel, holders, question;
    Ref<gui::Label> nextLabel, questionText, carried, banked;
    Ref<gui::Button> next, bank;
    IAcceptionPanel* accept = nullptr;
  };
  void Wire();
  GameManager* Run();
  void Ask(const std::string& question, std::function<void()> onAccept);
  void ShowCounters();
  // A drone of the template `prefab` at a random point of the ring around
  // the player; null (with a warning) when there is no such template.
  GameObject* CallDrone(const std::string& prefab);
  static void Dismiss(bool& flag, Ref<GameObject>& drone);
  // Whether the offer's effect can happen now (a drone offer needs its template).
  bool CanDeliver(const Item& item) const;
  bool Buyable(const Item& item);
  const std::string* DronePrefabOf(const Item& item) const;

  Widgets w_;
  bool wired_ = false;
  bool open_ = false;
  bool bankedThisVisit_ = false;
  const Item* offers_[kOfferCount] = {};
  // The copies the rows were built from (scaled prices), one per offer.
  Item rows_[kOfferCount];
  Ref<GameManager> run_;
  std::string chapterNextText_;  // the continue button's own label
};

}  // namespace rf
