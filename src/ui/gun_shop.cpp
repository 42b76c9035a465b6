/*
 * Runs the gun shop: lists of normal and flower guns, a detail view of the selected gun, buying
 * and upgrading, and the animation that follows a purchase. Start resolves the parts by object
 * name, wires the buttons and builds a holder per gun. A click on a holder goes to
 * OnClickWeaponButton, which picks the section and binds the buy or upgrade button; from there
 * control passes through the balance check and the question to BuyGun or BuyUpgrade. Balances live
 * in the preference store and ownership is asked of ShopManager, so after a purchase the views are
 * refreshed from those.
 */
#include "ui/gun_shop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "common/pref_keys.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "ui/start_menu.h"
#include "ui/ui_effects.h"
#include "weapons/gun_icon.h"
#include "weapons/weapon.h"

namespace rf {
namespace {
using namespace prefs;

// Accepts null, so callers need not test optional parts, and leaves an object alone when it
// already has the wanted state.
void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
void Show(const Ref<GameObject>& o, bool on) { Show(o.get(), on); }

// A number as the shop shows it: the shortest text that reads back as the same float.
std::string Decimal(float v) {
  // The shortest form of a float needs at most 15 characters, such as "-1.17549435e-38", so 32 is
  // ample. For example 20 gives "20" and 12.5 gives "12.5". to_chars writes no terminating zero,
  // hence the string built from the range.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// The gun of a template description: the first component, on the root or
// below it, whose type is a Weapon (any gun class), read from its fields.
std::unique_ptr<Component> GunIn(const Content::Value& object, const std::string& where) {
  if (const Content::Value* list = object.Find("components"))
    for (const Content::Value& c : list->items()) {
      const Content::Value* type = c.Find("type");
      // Entries with no type, or a type that is not registered, are passed over, because Make is
      // only called for known types.
      if (!type || !type->IsString() || !Components::Known(type->AsString())) continue;
      std::unique_ptr<Component> made = Components::Make(type->AsString());
      // The type name does not tell whether it is a gun, so an instance is made and tested. One
      // that is no Weapon is freed at the end of this turn of the loop.
      auto* gun = dynamic_cast<Weapon*>(made.get());
      if (!gun) continue;
      // The description belongs to the shared template, so "type" is removed from a copy; it names
      // the class and is not one of the gun's fields.
      Content::Value body = c;
      body.Erase("type");
      Content::Read(body, where, *gun);
      return made;
    }
  // Depth first: an object's own components are tried before its children, and the first gun found
  // ends the search.
  if (const Content::Value* children = object.Find("children"))
    for (const Content::Value& child : children->items())
      if (auto gun = GunIn(child, where)) return gun;
  return nullptr;
}
}  // namespace

// Reads a gun's starting values from its template without putting the gun in the scene, and keeps
// them for the life of the program. A template that does not exist or holds no gun is cached too,
// with default stats. The returned reference stays valid as further guns are added, since std::map
// does not move its entries.
const ShopGunStats& GunStatsOf(const std::string& weaponPrefab) {
  static std::map<std::string, ShopGunStats, std::less<>> cache;
  auto it = cache.find(weaponPrefab);
  if (it != cache.end()) return it->second;
  ShopGunStats stats;
  if (Templates::Exists(weaponPrefab)) {
    const Template& t = Templates::Get(weaponPrefab);
    if (auto made = GunIn(t.description, t.where)) {
      const auto& w = static_cast<const Weapon&>(*made);
      stats = {w.GetWeaponIcon(), w.GetInitDamage(), w.GetInitFireRate(), w.initMagazineSize};
    }
  }
  return cache.emplace(weaponPrefab, stats).first->second;
}

// ---- GunShop: finding the parts.

void GunShop::Tune(Tuner& t) {
  // These fields mostly hold names of scene objects; FindParts turns them into references. The
  // keys here are the same words FindParts uses in its error messages, so keep the two in step.
  t("shopWeaponHolderPrefab", shopWeaponHolderPrefab)("shopNormalWeaponsHolder", shopNormalWeaponsHolder)(
      "shopFlowerWeaponsHolder", shopFlowerWeaponsHolder);
  t("crystalCounter", crystalCounter)("crystalCountText", crystalCountText)("flowerCountText", flowerCountText);
  t("acceptionPanel", acceptionPanel)("gunEquipHintPanel", gunEquipHintPanel)("hintCloseButton", hintCloseButton);
  t("buySection", buySection)("lockSection", lockSection)("upgradeSection", upgradeSection);
  t("gunHeaderIcon", gunHeaderIcon)("gunNameText", gunNameText)("gunInfoText", gunInfoText)(
      "gunDamageText", gunDamageText)("gunFireRateText", gunFireRateText)("gunMagazineText", gunMagazineText);
  t("gunUpgradeLevelText", gunUpgradeLevelText)("gunCurrentLevelDamageText", gunCurrentLevelDamageText)(
      "gunNextLevelDamageText", gunNextLevelDamageText);
  t("upgradeBtn", upgradeBtn)("upgradePriceText", upgradePriceText)("buyBtn", buyBtn)("buyPriceText", buyPriceText);
  t("damageChangeObject", damageChangeObject)("maxDamageText", maxDamageText);
  t("levelIcons", levelIcons)("levelIconAquiredColor", levelIconAquiredColor);
  t("inPanelFlowerIcons", inPanelFlowerIcons)("inPanelCrystalIcons", inPanelCrystalIcons);
  t("panel", panel)("backButton", backButton)("returnPanel", returnPanel)("weaponUnlockAnime", weaponUnlockAnime);
  t("noCrystalSound", noCrystalSound)("gunBuySound", gunBuySound)("gunUpgradeSound", gunUpgradeSound);
}

// Resolves every named part once and gathers all problems before throwing a single ContentError,
// so one start reports the whole list. The rest of the class relies on these references.
void GunShop::FindParts() {
  where_ = "the gun shop (\"" + gameObject().name() + "\")";
  // The template's own source location is preferred to the object name when there is one, as it
  // says where to correct the data.
  if (Templates::Exists(gameObject().name()))
    if (const Template& tmpl = Templates::Get(gameObject().name()); !tmpl.where.empty()) where_ = tmpl.where;
  std::string problems;
  auto fail = [&](const std::string& what) {
    problems += (problems.empty() ? "" : "\n") + where_ + ": GunShop." + what;
  };
  auto find = [&](const std::string& name, const char* field, bool required = true) -> Ref<GameObject> {
    // An empty name counts as not found: an error for a required part, a quiet null for an
    // optional one.
    GameObject* o = name.empty() ? nullptr : scene().Find(name, true);
    if (!o && required) fail(std::string(field) + ": no object \"" + name + "\" in the scene");
    return RefTo(o);
  };
  // The first argument is never read; it only lets the compiler deduce W, which is why callers
  // pass a typed null pointer.
  auto widget = [&]<class W>(W*, const std::string& name, const char* field) -> Ref<W> {
    Ref<GameObject> o = find(name, field);
    W* w = o ? o->GetComponent<W>() : nullptr;
    // Reported only when the object exists, so a missing object gives one message and not two.
    if (o && !w) fail(std::string(field) + ": \"" + name + "\" has no " + std::string(W::kTypeName));
    return RefTo(w);
  };
  auto label = [&](const std::string& name, const char* field) { return widget((gui::Label*)nullptr, name, field); };
  normalHolder_ = find(shopNormalWeaponsHolder, "shopNormalWeaponsHolder");
  flowerHolder_ = find(shopFlowerWeaponsHolder, "shopFlowerWeaponsHolder");
  // Optional: without the counter, Shortfall just plays its sound.
  counter_ = find(crystalCounter, "crystalCounter", false);
  question_ = find(acceptionPanel, "acceptionPanel");
  // Checked here because Ask uses the AcceptionPanel without testing for it.
  if (question_ && !question_->GetComponent<AcceptionPanel>())
    fail("acceptionPanel: \"" + acceptionPanel + "\" has no AcceptionPanel");
  hint_ = find(gunEquipHintPanel, "gunEquipHintPanel");
  panel_ = find(panel, "panel");
  // Optional, because Open can supply the panel to return to.
  returnTo_ = find(returnPanel, "returnPanel", false);
  anime_ = find(weaponUnlockAnime, "weaponUnlockAnime");
  if (anime_ && !anime_->GetComponent<UnlockWeaponAnime>())
    fail("weaponUnlockAnime: \"" + weaponUnlockAnime + "\" has no UnlockWeaponAnime");
  buySection_ = find(buySection, "buySection");
  lockSection_ = find(lockSection, "lockSection");
  upgradeSection_ = find(upgradeSection, "upgradeSection");
  damageChange_ = find(damageChangeObject, "damageChangeObject");
  headerIcon_ = widget((GunIconView*)nullptr, gunHeaderIcon, "gunHeaderIcon");
  crystals_ = label(crystalCountText, "crystalCountText");
  flowers_ = label(flowerCountText, "flowerCountText");
  name_ = label(gunNameText, "gunNameText");
  info_ = label(gunInfoText, "gunInfoText");
  damage_ = label(gunDamageText, "gunDamageText");
  fireRate_ = label(gunFireRateText, "gunFireRateText");
  magazine_ = label(gunMagazineText, "gunMagazineText");
  level_ = label(gunUpgradeLevelText, "gunUpgradeLevelText");
  currentDamage_ = label(gunCurrentLevelDamageText, "gunCurrentLevelDamageText");
  nextDamage_ = label(gunNextLevelDamageText, "gunNextLevelDamageText");
  upgradePrice_ = label(upgradePriceText, "upgradePriceText");
  buyPrice_ = label(buyPriceText, "buyPriceText");
  maxDamage_ = label(maxDamageText, "maxDamageText");
  upgradeBtn_ = widget((gui::Button*)nullptr, upgradeBtn, "upgradeBtn");
  buyBtn_ = widget((gui::Button*)nullptr, buyBtn, "buyBtn");
  for (auto [names, out, field] : {std::tuple{&levelIcons, &levelIcons_, "levelIcons"},
                                   {&inPanelFlowerIcons, &flowerIcons_, "inPanelFlowerIcons"},
                                   {&inPanelCrystalIcons, &crystalIcons_, "inPanelCrystalIcons"}})
    for (const std::string& n : *names) out->push_back(find(n, field));
  if (!Templates::Exists(shopWeaponHolderPrefab))
    fail("shopWeaponHolderPrefab: no template \"" + shopWeaponHolderPrefab + "\"");
  if (!problems.empty()) throw ContentError(problems);
}

void GunShop::Wire() {
  Ref<GunShop> self(this);
  // Unlike FindParts this is lenient: a name that is empty, not in the scene or without a Button
  // is skipped without an error.
  auto wire = [&](const std::string& name, std::function<void()> onClick) {
    if (GameObject* o = name.empty() ? nullptr : scene().Find(name, true))
      if (auto* b = o->GetComponent<gui::Button>()) b->onClick.Add(std::move(onClick));
  };
  wire(backButton, [self] {
    if (self) self->Close();
  });
  wire(hintCloseButton, [self] {
    if (self) Show(self->hint_, false);
  });
}

// Opening: the parts, the lists, the first normal gun selected as unlocked.
void GunShop::Start() {
  // Has to come first, as all later steps use the parts it resolves, and it throws before anything
  // on screen is changed.
  FindParts();
  Wire();
  Show(question_, false);
  Show(hint_, false);
  Show(anime_, false);
  InitializeGunShop();
  if (!allNormalWeaponsProperties.empty()) OnClickWeaponButton(allNormalWeaponsProperties.front(), true, false);
  ShowCounters();
}

// ---- The lists.

void GunShop::InitializeGunShop() {
  for (GameObject* parent : {normalHolder_.get(), flowerHolder_.get()})
    if (parent)
      for (GameObject* c : parent->children())
        if (!c->destroying()) Destroy(c);
  holders_.clear();
  const ShopManager& shop = ShopManager::Instance();
  allNormalWeaponsProperties = shop.GetAllNormalWeapon();
  allFlowerWeaponsProperties = shop.GetAllFlowerWeapon();
  auto add = [&](const ShopManager::WeaponProperties& w, GameObject* parent, bool flowerWay) {
    GameObject* o = Templates::Instantiate(shopWeaponHolderPrefab, {0, 0}, 0, parent);
    if (auto* h = o->GetComponent<GunShopHolder>()) h->Setup(w, flowerWay);
    holders_.push_back(RefTo(o));
  };
  for (const auto& w : allNormalWeaponsProperties) add(w, normalHolder_.get(), false);
  for (const auto& w : allFlowerWeaponsProperties) add(w, flowerHolder_.get(), true);
}

// ---- Details.

void GunShop::ShowSections(bool buy, bool lock, bool upgrade) {
  Show(buySection_, buy);
  Show(lockSection_, lock);
  Show(upgradeSection_, upgrade);
}

void GunShop::SetText(const Ref<gui::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

void GunShop::BindButton(const Ref<gui::Button>& button, std::function<void()> onClick) {
  if (button) button->onClick.Add(std::move(onClick));
}

// Selects a gun and shows exactly one section: upgrade if unlocked, buy if on sale, otherwise
// locked. isUnlocked wins when both flags are set. BuyGun and BuyUpgrade call it again to refresh
// the view.
void GunShop::OnClickWeaponButton(const ShopManager::WeaponProperties& weapon, bool isUnlocked, bool ReadyToSale) {
  selected_ = weapon;
  // The two buttons are shared by all guns. Without clearing them, a click would also run the
  // callback of each gun selected before.
  if (upgradeBtn_) upgradeBtn_->onClick.Clear();
  if (buyBtn_) buyBtn_->onClick.Clear();
  // Prices of flower guns are in flowers and the others in crystals, so the matching set of
  // currency icons is shown.
  for (auto& o : flowerIcons_) Show(o, weapon.flowerWay);
  for (auto& o : crystalIcons_) Show(o, !weapon.flowerWay);
  Ref<GunShop> self(this);
  if (isUnlocked) {
    ShowSections(false, false, true);
    ShowUnlockedDetails(weapon);
  } else if (ReadyToSale) {
    ShowSections(true, false, false);
    SetText(buyPrice_, std::to_string(weapon.Price));
    // The gun is captured by value, so the purchase is for the gun whose price was shown.
    BindButton(buyBtn_, [self, weapon] {
      if (self) self->OnClickBuyGun(weapon);
    });
  } else {
    ShowSections(false, true, false);
  }
  ShowCommonDetails(weapon);
}

// The upgrade section of an unlocked gun: its level, the level markers, the
// bonus now and at the next level, or the maximum.
void GunShop::ShowUnlockedDetails(const ShopManager::WeaponProperties& weapon) {
  const ShopManager& shop = ShopManager::Instance();
  int level = shop.GetClampedWeaponLevel(weapon);
  int count = static_cast<int>(weapon.Upgrades.size());
  SetText(level_, std::to_string(level));
  // Level 0 is the first entry of Upgrades, so the list holds the starting bonus too. A gun with
  // no entries shows "0%".
  std::string current = count > 0 ? Decimal(weapon.Upgrades[static_cast<size_t>(level)].DamageUpPercent) + "%" : "0%";
  SetText(currentDamage_, current);
  // A marker is lit when its index is below the level: level 2 colours markers 0 and 1 and leaves
  // the rest white.
  for (size_t i = 0; i < levelIcons_.size(); ++i)
    if (levelIcons_[i])
      if (auto* image = levelIcons_[i]->GetComponent<gui::Image>())
        image->color = static_cast<int>(i) < level ? levelIconAquiredColor : Color{1, 1, 1, 1};
  // With four entries, level 3 is the last, as 3 + 1 >= 4. A list of one or no entries is at its
  // maximum from the start, which also keeps the index level + 1 below in range.
  bool atMax = level + 1 >= count;
  if (upgradeBtn_) Show(&upgradeBtn_->gameObject(), !atMax);
  Show(damageChange_, !atMax);
  if (maxDamage_) Show(&maxDamage_->gameObject(), atMax);
  if (atMax) {
    SetText(maxDamage_, current);
    // At the maximum the upgrade button is hidden and stays without a callback, since the caller
    // has cleared it.
    return;
  }
  const ShopManager::WeaponUpgrade& next = weapon.Upgrades[static_cast<size_t>(level + 1)];
  SetText(nextDamage_, Decimal(next.DamageUpPercent) + "%");
  SetText(upgradePrice_, std::to_string(next.Price));
  Ref<GunShop> self(this);
  BindButton(upgradeBtn_, [self, weapon, level] {
    if (self) self->OnClickGunUpgrade(weapon, level + 1);
  });
}

// Damage, fire rate and magazine are the starting values from the gun's template. They do not
// include the bonus from upgrades, which appears only in the upgrade section.
void GunShop::ShowCommonDetails(const ShopManager::WeaponProperties& weapon) {
  const ShopGunStats& stats = GunStatsOf(weapon.WeaponPrefab);
  if (headerIcon_) headerIcon_->weaponIcon = stats.weaponIcon;
  SetText(name_, weapon.PersianName);
  SetText(info_, weapon.Discription);
  SetText(damage_, Decimal(stats.initDamage));
  SetText(fireRate_, Decimal(stats.initFireRate));
  SetText(magazine_, std::to_string(stats.initMagazineSize));
}

// ---- Buying.

void GunShop::Ask(std::function<void()> onAccept) {
  if (!question_) return;
  Show(question_, true);
  Ref<GunShop> self(this);
  question_->GetComponent<AcceptionPanel>()->Acception(std::move(onAccept), [self] {
    if (self) self->HideQuestion();
  });
}

void GunShop::HideQuestion() { Show(question_, false); }

void GunShop::Shortfall(bool crystals) {
  // Only a lack of crystals triggers the counter's animation; a lack of flowers is answered by the
  // sound alone.
  if (crystals && counter_)
    if (auto* animator = counter_->GetComponent<Animator>()) animator->SetTrigger("No Crystal");
  PlaySoundClip(noCrystalSound);
}

void GunShop::OnClickGunUpgrade(const ShopManager::WeaponProperties& weapon, int NextUpgradeLevel) {
  // The level is used as an index below, so a value outside the list is ignored.
  if (NextUpgradeLevel < 0 || NextUpgradeLevel >= static_cast<int>(weapon.Upgrades.size())) return;
  int price = weapon.Upgrades[static_cast<size_t>(NextUpgradeLevel)].Price;
  if (weapon.flowerWay)
    UpgradeWithFlower(weapon, price);
  else
    UpgradeWithCrystal(weapon, price);
}

void GunShop::UpgradeWithCrystal(const ShopManager::WeaponProperties& weapon, int price) {
  // Too small a balance ends here, before any question is shown.
  if (!IsCrystalEnough(price)) return Shortfall(true);
  Ref<GunShop> self(this);
  Ask([self, weapon, price] {
    if (self) self->BuyUpgrade(weapon, price);
  });
}

void GunShop::UpgradeWithFlower(const ShopManager::WeaponProperties& weapon, int price) {
  if (!IsFlowerEnough(price)) return Shortfall(false);
  Ref<GunShop> self(this);
  Ask([self, weapon, price] {
    if (self) self->BuyUpgrade(weapon, price);
  });
}

void GunShop::BuyUpgrade(const ShopManager::WeaponProperties& weapon, int price) {
  HideQuestion();
  PlaySoundClip(gunUpgradeSound);
  {
    // The price and the level are stored together: a game stopped between
    // the two writes must not keep the money spent without the level.
    PrefStore::Batch batch(PlayerPrefs::Store());
    // The change methods add their argument, so a payment is passed as a negative number: 300
    // crystals and a price of 120 leave 180.
    if (weapon.flowerWay)
      FlowerCountChange(-price);
    else
      CrystalCountChange(-price);
    ShopManager::Instance().UnlockNextUpgrade(weapon.ID);
    batch.Commit();
  }
  // Selecting the gun again shows its new level and binds the button to the level after that, or
  // shows the maximum.
  OnClickWeaponButton(weapon, true, false);
}

void GunShop::OnClickBuyGun(const ShopManager::WeaponProperties& weapon) {
  if (weapon.flowerWay)
    OnClickBuyFlowerWay(weapon);
  else
    OnClickBuyCrystalWay(weapon);
}

void GunShop::OnClickBuyCrystalWay(const ShopManager::WeaponProperties& weapon) {
  if (!IsCrystalEnough(weapon.Price)) return Shortfall(true);
  Ref<GunShop> self(this);
  Ask([self, weapon] {
    if (self) self->BuyGun(weapon);
  });
}

void GunShop::OnClickBuyFlowerWay(const ShopManager::WeaponProperties& weapon) {
  if (!IsFlowerEnough(weapon.Price)) return Shortfall(false);
  Ref<GunShop> self(this);
  Ask([self, weapon] {
    if (self) self->BuyGun(weapon);
  });
}

// The purchase: paid, stored, the lists rebuilt (the next normal gun goes
// on sale), the shop faded out and the unlock animation started.
void GunShop::BuyGun(const ShopManager::WeaponProperties& weapon) {
  HideQuestion();
  PlaySoundClip(gunBuySound);
  {
    // Paid and unlocked in one write to the store (see BuyUpgrade).
    PrefStore::Batch batch(PlayerPrefs::Store());
    if (weapon.flowerWay)
      FlowerCountChange(-weapon.Price);
    else
      CrystalCountChange(-weapon.Price);
    ShopManager::Instance().UnlockWeapon(weapon.ID);
    batch.Commit();
  }
  // Now passed as unlocked, so the buy button loses its callback and the upgrade section takes its
  // place.
  OnClickWeaponButton(weapon, true, false);
  InitializeGunShop();
  // The shop panel fades to zero here; EndOfUnlockAnime fades it in again.
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel_.get(), 0, false, true);
  if (anime_)
    if (auto* anime = anime_->GetComponent<UnlockWeaponAnime>())
      anime->PlayUnlockAnime(GunStatsOf(weapon.WeaponPrefab).weaponIcon);
}

// A balance equal to the price is enough: 100 crystals buy a gun for 100.
bool GunShop::IsCrystalEnough(int count) const { return PlayerPrefs::GetInt(kCrystalNumber) >= count; }
bool GunShop::IsFlowerEnough(int count) const { return PlayerPrefs::GetInt(kCrystalFlowerNumber) >= count; }

// The shop's counters and the start menu keep separate labels, so both are refreshed after the
// stored sum changes. The flower version below works the same way.
void GunShop::CrystalCountChange(int count) {
  PlayerPrefs::SetInt(kCrystalNumber, PlayerPrefs::GetInt(kCrystalNumber) + count);
  ShowCounters();
  if (StartMenu* menu = scene().FindObjectOfType<StartMenu>(true)) menu->SetCrystalNumber();
}

void GunShop::FlowerCountChange(int count) {
  PlayerPrefs::SetInt(kCrystalFlowerNumber, PlayerPrefs::GetInt(kCrystalFlowerNumber) + count);
  ShowCounters();
  if (StartMenu* menu = scene().FindObjectOfType<StartMenu>(true)) menu->SetCrystalFlowerNumber();
}

void GunShop::ShowCounters() {
  SetText(crystals_, std::to_string(PlayerPrefs::GetInt(kCrystalNumber)));
  SetText(flowers_, std::to_string(PlayerPrefs::GetInt(kCrystalFlowerNumber)));
}

void GunShop::ShowGunEquipHint() {
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, hint_.get(), 1, true, true);
}

// ---- Opening and leaving.

void GunShop::Open(GameObject* from) {
  if (!panel_) return;
  // A null from keeps the panel set earlier, by the template or by a previous call, as the one
  // Close returns to.
  if (from) returnTo_ = RefTo(from);
  ShowCounters();
  PanelTransition::Of(scene()).ActivateTransition(5, from, panel_.get(), true, false);
}

void GunShop::Close() {
  // Also turns away a call while the panel is active but takes no input, so a leave already under
  // way is not started again.
  if (!isOpen()) return;
  HideQuestion();
  Show(hint_, false);
  PanelTransition::Of(scene()).ActivateTransition(5, panel_.get(), returnTo_.get(), true, false);
}

bool GunShop::isOpen() const {
  if (!panel_ || !panel_->activeInHierarchy()) return false;
  auto* g = panel_->GetComponent<gui::CanvasGroup>();
  // An active panel counts as open only when its CanvasGroup accepts input; one without a
  // CanvasGroup counts as soon as it is active.
  return !g || (g->interactable && g->blocksRaycasts);
}

// Back, when the screen was in front at the end of the last frame: it
// answers the open question with cancel, closes the hint, or leaves.
void GunShop::Update() {
  // Using last frame's state keeps the press that opened the shop from closing it at once. A press
  // the GUI has already used is left alone.
  if (!openAtFrameEnd_ || !Input::GetKeyDown(Key::Back) || gui::KeyUsed(scene().engine(), Key::Back)) return;
  // The question goes before the hint, and the hint before the shop, so one press closes one
  // layer.
  if (question_ && question_->activeInHierarchy())
    HideQuestion();
  else if (hint_ && hint_->activeInHierarchy())
    Show(hint_, false);
  else
    Close();
}

void GunShop::LateUpdate() {
  if (!openAtFrameEnd_ && isOpen()) ShowCounters();  // the bank may have changed elsewhere
  bool shown = (hint_ && hint_->activeInHierarchy()) || (question_ && question_->activeInHierarchy());
  // The question or the hint also counts while the panel is active, even if the panel itself takes
  // no input, so that Back can still close them.
  openAtFrameEnd_ = isOpen() || (shown && panel_ && panel_->activeInHierarchy());
}

// ---- GunShopHolder.

void GunShopHolder::Tune(Tuner& t) {
  t("icon", icon)("nameText", nameText)("unlockedIcon", unlockedIcon)("buyIcon", buyIcon)("lockIcon", lockIcon);
  t("lockedTint", lockedTint);
}

// Looked up from this holder and not in the whole scene, because all holders come from the same
// template and share their part names.
GameObject* GunShopHolder::Part(const std::string& name) { return name.empty() ? nullptr : gameObject().Find(name); }

void GunShopHolder::Setup(const ShopManager::WeaponProperties& wpn, bool flowerWay) {
  weaponProperties = wpn;
  weapon = GunStatsOf(wpn.WeaponPrefab);
  if (auto* b = GetComponent<gui::Button>()) {
    Ref<GunShopHolder> self(this);
    // Cleared first so that a repeated Setup does not leave two callbacks on the button.
    b->onClick.Clear();
    b->onClick.Add([self] {
      if (self) self->OnClickButton();
    });
  }
  if (GameObject* o = Part(nameText))
    if (auto* l = o->GetComponent<gui::Label>()) l->text = wpn.PersianName;
  const ShopManager& shop = ShopManager::Instance();
  // Unlocked is tested first. Only normal guns need ShopManager to say they are on sale, so a
  // flower gun is either unlocked or for sale.
  if (shop.WeaponIsUnlocked(wpn.ID))
    WeaponUnlock();
  else if (!flowerWay && !shop.WeaponReadyToSale(wpn.ID))
    WeaponLocked();
  else
    WeaponReadyToSale();  // a locked flower gun can always be bought
  if (GameObject* o = Part(icon))
    if (auto* v = o->GetComponent<GunIconView>()) {
      v->weaponIcon = weapon.weaponIcon;
      // Depends on the flags set just above, so the icon has to be tinted after the state is
      // chosen.
      v->tint = isUnlocked || readyToSale ? Color{1, 1, 1, 1} : lockedTint;
    }
}

void GunShopHolder::ShowFace(bool unlocked, bool buy, bool lock) {
  Show(Part(unlockedIcon), unlocked);
  Show(Part(buyIcon), buy);
  Show(Part(lockIcon), lock);
}

void GunShopHolder::WeaponUnlock() {
  isUnlocked = true;
  readyToSale = false;
  ShowFace(true, false, false);
}

void GunShopHolder::WeaponReadyToSale() {
  isUnlocked = false;
  readyToSale = true;
  ShowFace(false, true, false);
}

void GunShopHolder::WeaponLocked() {
  isUnlocked = false;
  readyToSale = false;
  ShowFace(false, false, true);
}

void GunShopHolder::OnClickButton() {
  // Passes on the state recorded in Setup and does not ask ShopManager again, which is why the
  // lists are rebuilt after a purchase.
  if (GunShop* shop = scene().FindObjectOfType<GunShop>(true))
    shop->OnClickWeaponButton(weaponProperties, isUnlocked, readyToSale);
}

// ---- UnlockWeaponAnime.

void UnlockWeaponAnime::Tune(Tuner& t) {
  gui::Widget::Tune(t);
  t("shopPanel", shopPanel)("gunIconSpriteRenderer", gunIconSpriteRenderer)("stateName", stateName);
  t("crystalCount", crystalCount, Range{0, 64})("crystalColor", crystalColor)("orbColor", orbColor);
  t("crystalToPortalSound", crystalToPortalSound)("crystalMoveSound", crystalMoveSound)(
      "orbActivatedSound", orbActivatedSound)("gunBlastSound", gunBlastSound)("gunAbsorbSound", gunAbsorbSound);
}

void UnlockWeaponAnime::Awake() {
  gui::Widget::Awake();
  // The class never calls these steps directly. The name strings are the only link to whatever
  // triggers them, so a change here alone would cut a step off.
  BindOperation("CrystalMove", [this] { CrystalMove(); });
  BindOperation("OrbActivated", [this] { OrbActivated(); });
  BindOperation("GunBlast", [this] { GunBlast(); });
  BindOperation("GunAbsorb", [this] { GunAbsorb(); });
  BindOperation("CrystalToPortal", [this] { CrystalToPortal(); });
  BindOperation("EndOfUnlockAnime", [this] { EndOfUnlockAnime(); });
}

GunIconView* UnlockWeaponAnime::GunView() {
  GameObject* o = gunIconSpriteRenderer.empty() ? nullptr : gameObject().Find(gunIconSpriteRenderer);
  return o ? o->GetComponent<GunIconView>() : nullptr;
}

void UnlockWeaponAnime::PlayUnlockAnime(const std::string& weaponIcon) {
  gameObject().SetActive(true);  // the animator starts afresh in its idle state
  if (GunIconView* v = GunView()) v->weaponIcon = weaponIcon;
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Weapon Unlock");
  // Sets the gun's size and transparency at once, so it does not appear for a frame as the last
  // run left it.
  Update();
}

// The shop comes back; the first unlock ever is followed by the equip hint.
void UnlockWeaponAnime::EndOfUnlockAnime() {
  gameObject().SetActive(false);
  GameObject* shop = shopPanel.empty() ? nullptr : scene().Find(shopPanel, true);
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, shop, 1, true, true);
  // The mark is kept in the preference store, so the hint is not shown again after a restart.
  if (PlayerPrefs::GetInt(FIRST_GUN_UNLOCKED) != 0) return;
  if (GunShop* gunShop = scene().FindObjectOfType<GunShop>(true)) gunShop->ShowGunEquipHint();
  PlayerPrefs::SetInt(FIRST_GUN_UNLOCKED, 1);
}

void UnlockWeaponAnime::CrystalMove() { PlaySoundClip(crystalMoveSound); }
void UnlockWeaponAnime::OrbActivated() { PlaySoundClip(orbActivatedSound); }
void UnlockWeaponAnime::GunBlast() { PlaySoundClip(gunBlastSound); }
void UnlockWeaponAnime::GunAbsorb() { PlaySoundClip(gunAbsorbSound); }
void UnlockWeaponAnime::CrystalToPortal() { PlaySoundClip(crystalToPortalSound); }

// Gives 0 to 1 while the named state plays and -1 otherwise. Paint draws nothing below 0, and
// Update treats -1 as the time before the blast and hides the gun.
float UnlockWeaponAnime::progress() const {
  auto* animator = GetComponent<Animator>();
  if (!animator || !animator->IsInState(stateName)) return -1;
  return std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
}

// The gun: it drops in large after the blast and shrinks into the orb.
void UnlockWeaponAnime::Update() {
  GunIconView* v = GunView();
  if (!v) return;
  float t = progress();
  // Opacity rises from 0.5 to 0.62 and falls until 0.85: t = 0.56 gives 0.5, and t = 0.735 gives
  // 0.5 again on the way down. Paint uses the same limits, so change them in both places.
  float shown = t < 0.5f ? 0 : t < 0.62f ? (t - 0.5f) / 0.12f : t < 0.85f ? 1 - (t - 0.62f) / 0.23f : 0;
  v->tint.a = std::clamp(shown, 0.0f, 1.0f);
  if (auto* rt = v->GetComponent<gui::RectTransform>()) {
    // Full size is 320 by 192. At t = 0.735 the width is 160, and it stops shrinking at 16, so it
    // never reaches zero or goes negative.
    float size = t < 0.62f ? 320 : 320 * std::max(0.05f, 1 - (t - 0.62f) / 0.23f);
    rt->sizeDelta = {size, size * 0.6f};
  }
}

// Crystals come in from a ring to the orb (to 0.35), the orb wakes and
// pulses (to 0.5), a blast ring (to 0.62), the gun is absorbed (to 0.85),
// and the crystals rise out to the portal (to the end).
void UnlockWeaponAnime::Paint(gui::Painter& p, const gui::PaintContext& c) {
  float t = progress();
  if (t < 0) return;
  Vec2 mid = c.rect.center();
  // Half the shorter side is the unit for all radii and distances below, so the picture scales
  // with the rectangle.
  float unit = std::min(c.rect.size().x, c.rect.size().y) / 2;
  p.Box(c.rect, Color{0.02f, 0.03f, 0.06f, 0.92f * c.alpha}, 0);
  // The radius grows from 0.04 to 0.14 units as the crystals arrive.
  float orb = t < 0.35f ? 0.04f + 0.1f * t / 0.35f : 0.14f;
  // The sine starts at zero, so the pulse sets in without a jump; over this span of 0.15 it runs
  // through 13.5 radians, a little over two beats.
  if (t >= 0.35f && t < 0.5f) orb += 0.02f * std::sin((t - 0.35f) * 90);
  if (t >= 0.85f) orb *= 1 - (t - 0.85f) / 0.15f;
  p.Disc(mid, unit * orb * 1.8f, orbColor.WithAlpha(0.25f * c.alpha));
  p.Disc(mid, unit * orb, orbColor.WithAlpha(c.alpha));
  for (int i = 0; i < crystalCount; ++i) {
    // Spread evenly round the circle: 8 crystals stand 45 degrees apart.
    float angle = 6.2832f * static_cast<float>(i) / static_cast<float>(std::max(crystalCount, 1));
    Vec2 dir{std::cos(angle), std::sin(angle)};
    Vec2 at;
    if (t < 0.35f) {
      float k = t / 0.35f;
      // Squaring k makes the crystals start slowly and speed up: the distance is 0.95 units at
      // first, about 0.74 halfway and 0.10 at the end.
      at = mid + dir * (unit * (0.95f - 0.85f * k * k));
    } else if (t >= 0.85f) {
      float k = (t - 0.85f) / 0.15f;
      // Negative y is up. The crystals leave as a small flattened ring whose centre ends 1.1 units
      // above the middle, just past the edge when the height is the shorter side.
      at = mid + Vec2{dir.x * unit * 0.2f, -unit * 1.1f * k + dir.y * unit * 0.1f};
    } else {
      continue;
    }
    p.Disc(at, unit * 0.025f, crystalColor.WithAlpha(c.alpha));
  }
  if (t >= 0.5f && t < 0.62f) {
    // The ring widens while it thins and fades: halfway its radius is 0.55 units, its width 0.02
    // and its alpha one half.
    float k = (t - 0.5f) / 0.12f;
    p.Ring(mid, unit * (0.15f + 0.8f * k), unit * 0.04f * (1 - k), Color{1, 1, 1, (1 - k) * c.alpha});
  }
}

// ---- NoCrystalShake.

void NoCrystalShake::Tune(Tuner& t) {
  t("amplitude", amplitude, Range{0, 200})("frequency", frequency, Range{0, 1000});
}

void NoCrystalShake::Start() {
  // The resting place is read once, and started_ keeps Update from moving the object to an unset
  // position before that.
  if (auto* rt = GetComponent<gui::RectTransform>()) rest_ = rt->anchoredPosition;
  started_ = true;
}

void NoCrystalShake::Update() {
  auto* rt = GetComponent<gui::RectTransform>();
  auto* animator = GetComponent<Animator>();
  if (!started_ || !rt || !animator) return;
  // Stays zero outside the "No Crystal" state, so the object goes back to its resting place when
  // the shake ends.
  float offset = 0;
  if (animator->IsInState("No Crystal")) {
    float t = animator->normalizedTime();
    float seconds = t * animator->GetClipLength("No Crystal");
    // The swing dies away over the clip: with an amplitude of 10 it reaches at most 5 to either
    // side halfway through. Seconds are used for the sine so that frequency does not depend on the
    // clip's length.
    offset = amplitude * (1 - std::clamp(t, 0.0f, 1.0f)) * std::sin(seconds * frequency);
  }
  // Always set from rest_ and not from the current position, so the offsets do not add up from
  // frame to frame.
  rt->anchoredPosition = {rest_.x + offset, rest_.y};
}

void RegisterGunShop() {
  // Template descriptions name their components by type, so these types have to be registered
  // before a template that uses them is built.
  Components::Register<NoCrystalShake>();
  Components::Register<GunShop>();
  Components::Register<GunShopHolder>();
  Components::Register<UnlockWeaponAnime>();
}

}  // namespace rf
