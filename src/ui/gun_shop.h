#pragma once
// The gun shop, a screen of the "Menu" scene: every normal gun and every
// flower gun as a button, the selected gun's details, and buying and
// upgrading guns with banked crystals or flowers (by the gun's flowerWay).
// A purchase asks first (the acceptance panel); a shortfall spends nothing,
// shakes the crystal counter ("No Crystal") and plays the shortfall sound
// (flowers: the sound only). Unlocking a gun plays the unlock animation
// (UnlockWeaponAnime); the very first unlock ever is followed by the equip
// hint ("FIRST_GUN_UNLOCKED").
//
// The GunShop component sits on the screen's canvas, which is always active;
// the screen is the hidden fading panel `panel`, which the start menu opens
// by its gun-shop button (StartMenu::screens). Every field naming a scene
// object is found by name in the scene at Start; a missing required one is a
// ContentError naming the template and the object. Back (Esc, the gamepad's
// B) cancels the open question, closes the hint, or leaves the screen.
#include <string>
#include <vector>

#include "common/shop_manager.h"
#include "common/sound_clip.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/theme.h"

namespace rf {

class GunIconView;
class StartMenu;

namespace gui {
class Button;
class Label;
}  // namespace gui

// What the shop shows of a gun template: its picture and base figures.
struct ShopGunStats {
  std::string weaponIcon;
  float initDamage = 0;
  float initFireRate = 0;
  int initMagazineSize = 0;
};
// Read from the template's Weapon component (once per template); zeros and
// no icon when the template has none.
const ShopGunStats& GunStatsOf(const std::string& weaponPrefab);

class GunShop : public Component {
  RF_COMPONENT(GunShop)
 public:
  // Tuning values: objects by name, templates by template name.
  std::string shopWeaponHolderPrefab = "Gun Shop Holder";
  std::string shopNormalWeaponsHolder, shopFlowerWeaponsHolder;
  std::string crystalCounter;  // object with an Animator ("No Crystal" trigger)
  std::string crystalCountText, flowerCountText;
  std::string acceptionPanel;  // object with an AcceptionPanel
  std::string gunEquipHintPanel, hintCloseButton;
  std::string buySection, lockSection, upgradeSection;
  std::string gunHeaderIcon;  // object with a GunIconView
  std::string gunNameText, gunInfoText, gunDamageText, gunFireRateText, gunMagazineText;
  std::string gunUpgradeLevelText, gunCurrentLevelDamageText, gunNextLevelDamageText;
  std::string upgradeBtn, upgradePriceText, buyBtn, buyPriceText;
  std::string damageChangeObject, maxDamageText;
  std::vector<std::string> levelIcons;  // objects with a gui::Image
  Color levelIconAquiredColor{1.0f, 0.82f, 0.37f, 1};
  std::vector<std::string> inPanelFlowerIcons, inPanelCrystalIcons;
  std::string panel, backButton, returnPanel;
  std::string weaponUnlockAnime;  // object with an UnlockWeaponAnime
  SoundClip noCrystalSound, gunBuySound, gunUpgradeSound;

  // Copies of the catalogue's lists, as the buttons were built.
  std::vector<ShopManager::WeaponProperties> allNormalWeaponsProperties, allFlowerWeaponsProperties;

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void InitializeGunShop();
  void OnClickWeaponButton(const ShopManager::WeaponProperties& weapon, bool isUnlocked, bool ReadyToSale);
  void OnClickGunUpgrade(const ShopManager::WeaponProperties& weapon, int NextUpgradeLevel);
  void UpgradeWithCrystal(const ShopManager::WeaponProperties& weapon, int price);
  void UpgradeWithFlower(const ShopManager::WeaponProperties& weapon, int price);
  void BuyUpgrade(const ShopManager::WeaponProperties& weapon, int price);
  void OnClickBuyGun(const ShopManager::WeaponProperties& weapon);
  void OnClickBuyCrystalWay(const ShopManager::WeaponProperties& weapon);
  void OnClickBuyFlowerWay(const ShopManager::WeaponProperties& weapon);
  void BuyGun(const ShopManager::WeaponProperties& weapon);
  bool IsCrystalEnough(int count) const;
  bool IsFlowerEnough(int count) const;
  void CrystalCountChange(int count);
  void FlowerCountChange(int count);
  void ShowGunEquipHint();

  // Shows the screen (closing `from`, when given) and leaves it for the return panel.
  void Open(GameObject* from = nullptr);
  void Close();
  // Shown and taking input.
  bool isOpen() const;
  // The gun whose details show ("" before the first selection).
  const std::string& selectedId() const { return selected_.ID; }
  // The gun buttons made, normal ones first, in catalogue order.
  const std::vector<Ref<GameObject>>& holders() const { return holders_; }

 private:
  void FindParts();
  void Wire();
  void ShowCounters();
  void ShowUnlockedDetails(const ShopManager::WeaponProperties& weapon);
  void ShowCommonDetails(const ShopManager::WeaponProperties& weapon);
  void ShowSections(bool buy, bool lock, bool upgrade);
  void Ask(std::function<void()> onAccept);
  void HideQuestion();
  void Shortfall(bool crystals);
  void BindButton(const Ref<gui::Button>& button, std::function<void()> onClick);
  void SetText(const Ref<gui::Label>& label, const std::string& text);

  std::string where_;
  Ref<GameObject> normalHolder_, flowerHolder_, counter_, question_, hint_, panel_, returnTo_, anime_;
  Ref<GameObject> buySection_, lockSection_, upgradeSection_, damageChange_;
  Ref<GunIconView> headerIcon_;
  Ref<gui::Label> crystals_, flowers_, name_, info_, damage_, fireRate_, magazine_;
  Ref<gui::Label> level_, currentDamage_, nextDamage_, upgradePrice_, buyPrice_, maxDamage_;
  Ref<gui::Button> upgradeBtn_, buyBtn_;
  std::vector<Ref<GameObject>> levelIcons_, flowerIcons_, crystalIcons_, holders_;
  ShopManager::WeaponProperties selected_;
  bool openAtFrameEnd_ = false;
};

// One gun button of the shop: the gun's picture and name, and one of three
// faces (unlocked, for sale, locked).
class GunShopHolder : public Component {
  RF_COMPONENT(GunShopHolder)
 public:
  // Tuning values: objects below the holder, by name.
  std::string icon = "Icon";  // a GunIconView
  std::string nameText = "Name";
  std::string unlockedIcon = "Unlocked Face", buyIcon = "Buy Face", lockIcon = "Lock Face";
  Color lockedTint{0.25f, 0.27f, 0.35f, 1};  // the picture of a locked gun

  ShopManager::WeaponProperties weaponProperties;
  ShopGunStats weapon;
  bool isUnlocked = false;
  bool readyToSale = false;

  void Tune(Tuner& t) override;
  // Shows the gun and its face, and binds the button (on the holder) to OnClickButton.
  void Setup(const ShopManager::WeaponProperties& wpn, bool flowerWay);
  void WeaponUnlock();
  void WeaponReadyToSale();
  void WeaponLocked();
  void OnClickButton();

 private:
  GameObject* Part(const std::string& name);
  void ShowFace(bool unlocked, bool buy, bool lock);
};

// The unlock animation: crystals fly into an orb, the orb wakes, a blast,
// and the bought gun is drawn into it; then the crystals leave for the
// portal. Its Animator ("Weapon Unlock" trigger) times the steps and calls
// the sound steps and EndOfUnlockAnime as events; the widget draws the
// scene from the animator's place in the clip.
class UnlockWeaponAnime : public gui::Widget {
  RF_COMPONENT(UnlockWeaponAnime)
 public:
  static constexpr const char* FIRST_GUN_UNLOCKED = "FIRST_GUN_UNLOCKED";

  std::string shopPanel;              // faded in again at the end
  std::string gunIconSpriteRenderer;  // a GunIconView below the animation: the bought gun
  std::string stateName = "Unlock";   // the animator's state that plays the sequence
  int crystalCount = 14;
  Color crystalColor{0.31f, 0.84f, 1.0f, 1};
  Color orbColor{0.76f, 0.48f, 1.0f, 1};
  SoundClip crystalToPortalSound, crystalMoveSound, orbActivatedSound, gunBlastSound, gunAbsorbSound;

  UnlockWeaponAnime() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Awake() override;
  void Update() override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;

  // Shows the animation with `weaponIcon` as the gun and starts it.
  void PlayUnlockAnime(const std::string& weaponIcon);
  void EndOfUnlockAnime();
  void CrystalMove();
  void OrbActivated();
  void GunBlast();
  void GunAbsorb();
  void CrystalToPortal();
  // Where the sequence is (0 .. 1), or -1 when it is not playing.
  float progress() const;

 private:
  GunIconView* GunView();
};

// Shakes its object sideways while its Animator plays the state "No Crystal"
// (the crystal counter when the bank is short).
class NoCrystalShake : public Component {
  RF_COMPONENT(NoCrystalShake)
 public:
  float amplitude = 10;  // canvas units
  float frequency = 28;  // radians per second of the clip
  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;

 private:
  Vec2 rest_;
  bool started_ = false;
};

void RegisterGunShop();

}  // namespace rf
