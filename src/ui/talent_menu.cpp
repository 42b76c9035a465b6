/*
 * Sells talents for crystals on a path of holders with an info panel beside it. A click on a
 * holder hands its talent and state to the menu, which fills the info panel and arms the buy
 * button for that talent. A purchase changes the store, rebuilds the path and fades the panel out
 * while the unlock effect runs; the effect reports its end to the menu, which fades the panel in
 * again. The templates built at the end supply the objects and handles all of this works on, so
 * RegisterTalentMenu has to run before they are used.
 */
#include "ui/talent_menu.h"

#include "common/pref_keys.h"
#include "common/shop_manager.h"
#include "common/texts.h"
#include "platform/gui_focus.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "ui/start_menu.h"
#include "ui/ui_effects.h"

namespace rf {

using screens::Show;

// Stands in for an icon picture: "shield" gives "s", an empty name "?". It takes one byte, so it
// relies on names that begin with a plain ASCII character.
std::string TalentBadge(const std::string& icon) { return icon.empty() ? "?" : icon.substr(0, 1); }

// ---- TalentMenu.

void TalentMenu::Tune(Tuner& t) {
  t("talentHolderPrefab", talentHolderPrefab)("returnPanel", returnPanel);
  t("fadeOutSpeed", fadeOutSpeed, Range{0.01f, 100})("fadeInSpeed", fadeInSpeed, Range{0.01f, 100});
}

void TalentMenu::Start() {
  ProgressScreen::Start();
  // The effect's object stays hidden until a purchase shows it.
  Show(unlockAnime, false);
  HoldersSet();
  ShowCounter();
}

// The path, afresh: one holder per entry of the talent order, the level
// record with the entry's price; the first selected; the last one without
// a line onwards.
void TalentMenu::HoldersSet() {
  if (talentHoldersParent)
    for (GameObject* c : talentHoldersParent->children())
      if (!c->destroying()) Destroy(c);
  talentHolderList.clear();
  const ShopManager& shop = ShopManager::Instance();
  for (const ShopManager::TalentOrder& order : shop.Talents) {
    const Talent::TalentLevel* record = shop.LevelOf(order);
    // An order entry with no level record is left out, and the path closes up without a gap.
    if (!record) continue;
    // Works on a copy, because the price comes from the order entry and the shop's own record must
    // stay as it is.
    Talent::TalentLevel level = *record;
    level.Price = order.Price;
    GameObject* o = Templates::Instantiate(talentHolderPrefab, {0, 0}, 0, talentHoldersParent.get());
    if (auto* h = o->GetComponent<TalentHolder>()) {
      h->Setup(level);
      talentHolderList.push_back(RefTo(h));
    }
  }
  // front and back are not allowed on an empty list; with no talents the info panel is left as it
  // was.
  if (talentHolderList.empty()) return;
  // Selecting through the holder passes its unlocked and for-sale state along, so the info panel
  // agrees with the path.
  talentHolderList.front()->OnClickBtn();
  talentHolderList.back()->lastHolder();
}

// Shows exactly one of the buy button, the owned mark and the lock. Unlocked wins over readyToBuy:
// (true, true) still shows the owned mark, and (false, false) the lock.
void TalentMenu::OnSelectTalent(const Talent::TalentLevel& talent, bool Unlocked, bool readyToBuy) {
  selected_ = talent.TalentID;
  if (infoPanelTalentIcon) infoPanelTalentIcon->text = TalentBadge(talent.TalentIcon);
  if (talentNameText) talentNameText->text = talent.TalentName;
  if (DescriptionText) DescriptionText->text = talent.TalentDescription;
  GameObject* buy = buyTalentButton ? &buyTalentButton->gameObject() : nullptr;
  Show(buy, !Unlocked && readyToBuy);
  Show(aquiredObject, Unlocked);
  Show(lockObject, !Unlocked && !readyToBuy);
  if (Unlocked || !readyToBuy || !buyTalentButton) return;
  if (talentPrice) talentPrice->text = std::to_string(talent.Price);
  // Without this each selection would add one more handler, and a single click would try to buy
  // the talents selected earlier too.
  buyTalentButton->onClick.Clear();
  Ref<TalentMenu> self(this);
  // The talent is captured by value, because the reference can point into a holder that HoldersSet
  // destroys when it rebuilds the path.
  buyTalentButton->onClick.Add([self, talent] {
    if (self) self->OnClickBuyTalent(talent);
  });
}

// Paid and stored together; a short bank does nothing.
void TalentMenu::OnClickBuyTalent(const Talent::TalentLevel& talent) {
  // The bank is read from the store, not from the label. An equal amount is enough: 300 crystals
  // buy a talent priced 300 and leave 0.
  if (PlayerPrefs::GetInt(prefs::kCrystalNumber) < talent.Price) return;
  {
    PrefStore::Batch batch(PlayerPrefs::Store());
    PlayerPrefs::SetInt(prefs::kCrystalNumber, PlayerPrefs::GetInt(prefs::kCrystalNumber) - talent.Price);
    ShopManager::Instance().UnlockTalent(talent);
    batch.Commit();
  }
  ShowCounter();
  // The start menu keeps crystal counters of its own. It is searched for even when hidden, since
  // this screen may be covering it.
  if (StartMenu* menu = scene().FindObjectOfType<StartMenu>(true)) menu->SetCrystalNumber();
  // Rebuilt because a purchase can change what other talents offer. The rebuild selects the first
  // holder, so the bought talent is selected again after it; in the other order the info panel
  // would jump to the start of the path.
  HoldersSet();
  OnSelectTalent(talent, true, false);
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(fadeOutSpeed, panel.get(), 0, false, true);
  if (unlockAnime) {
    Show(unlockAnime, true);
    if (auto* anime = unlockAnime->GetComponent<TalentMenuAnime>()) anime->Play();
  }
}

// Undoes what the purchase did to the view: the effect is hidden and the panel, faded to 0, goes
// back to 1. TalentMenuAnime calls it when its run is over.
void TalentMenu::OnEndOfUnlockAnime() {
  Show(unlockAnime, false);
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(fadeInSpeed, panel.get(), 1, true, true);
}

void TalentMenu::ShowCounter() {
  int bank = PlayerPrefs::GetInt(prefs::kCrystalNumber);
  // LateUpdate calls this every frame while the screen is open, so the text is rebuilt only when
  // the bank has changed or the label is still empty.
  if (bank == shownBank_ && crystalCountText && !crystalCountText->text.empty()) return;
  shownBank_ = bank;
  if (crystalCountText) crystalCountText->text = std::to_string(bank);
}

void TalentMenu::LateUpdate() {
  if (isOpen()) ShowCounter();  // a gift or another screen may have changed the bank
  ProgressScreen::LateUpdate();
}

// ---- TalentHolder.

void TalentHolder::Setup(const Talent::TalentLevel& level) {
  // The holder keeps its own copy, because the level passed in is a local of the loop in
  // HoldersSet.
  talent = level;
  if (btn) {
    btn->onClick.Clear();
    Ref<TalentHolder> self(this);
    btn->onClick.Add([self] {
      if (self) self->OnClickBtn();
    });
  }
  if (iconImage) iconImage->text = TalentBadge(level.TalentIcon);
  if (nameText) nameText->text = level.TalentName;
  const ShopManager& shop = ShopManager::Instance();
  isUnlocked = shop.IsTalentUnlocked(level);
  // An owned talent is never also for sale, so at most one of the two flags is set. Both are a
  // snapshot of the shop at this moment; a later change shows only after HoldersSet makes new
  // holders.
  readyToSale = !isUnlocked && shop.TalentReadyToSale(level.TalentID);
  SetCondisionObject();
}

// The three conditions exclude each other, so one face shows at a time. They need to, as the
// template puts all three in the same place.
void TalentHolder::SetCondisionObject() {
  Show(unlockedObject, isUnlocked);
  Show(readyToSaleObject, readyToSale);
  Show(lockObject, !isUnlocked && !readyToSale);
}

void TalentHolder::lastHolder() { Show(connectionObject, false); }

void TalentHolder::OnClickBtn() {
  if (TalentMenu* menu = scene().FindObjectOfType<TalentMenu>(true))
    menu->OnSelectTalent(talent, isUnlocked, readyToSale);
}

// ---- TalentMenuAnime.

void TalentMenuAnime::Tune(Tuner& t) {
  // The range begins above zero because Update divides by the duration.
  t("duration", duration, Range{0.05f, 30});
  t("energyAbsorbSound", energyAbsorbSound)("energyEnterSound", energyEnterSound)("energyExplodeSound",
                                                                                  energyExplodeSound);
}

// A t_ of 0 or more means running and a negative one idle, so this also restarts a run from the
// beginning, sounds included.
void TalentMenuAnime::Play() {
  t_ = 0;
  step_ = 0;
}

// Runs on real time: the menu is not paused, and the store's time scale is not the menu's.
void TalentMenuAnime::Update() {
  if (t_ < 0) return;
  // t_ is the finished share of the run, not seconds: with a duration of 2, a frame of 0.1 seconds
  // adds 0.05.
  t_ += Time::unscaledDeltaTime() / duration;
  // step_ lets each sound play once per run. The tests are separate and not chained with else, so
  // a long frame that jumps from 0.1 to 0.9 still plays all three in order.
  if (step_ == 0 && t_ >= 0.15f) step_ = 1, OnEnergyAbsorb();
  if (step_ == 1 && t_ >= 0.5f) step_ = 2, OnenergyEnter();
  if (step_ == 2 && t_ >= 0.8f) step_ = 3, OnenergyExplodeSound();
  if (t_ >= 1) EndOfAnime();
}

void TalentMenuAnime::Paint(gui::Painter& p, const gui::PaintContext& c) {
  if (t_ < 0) return;
  Vec2 centre = c.rect.center();
  float unit = c.scale;
  // Sparks falling in, the badge lighting up, then a widening burst.
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 0.5236 radians make a full circle, so the sparks are evenly spaced; the t_
    // term turns the whole ring by 2 radians over the run.
    float a = static_cast<float>(i) * 0.5236f + t_ * 2;
    // The radius shrinks from 260 units to 0 at half the run, 130 at t_ 0.25, and the min keeps it
    // from going negative afterwards.
    float r = (1 - std::min(t_ / 0.5f, 1.0f)) * 260 * unit;
    p.Disc(centre + Vec2{std::cos(a), std::sin(a)} * r, 6 * unit, energyColor.WithAlpha(c.alpha));
  }
  // The badge grows from 40 to 60 units in the first half and then keeps its size.
  p.Disc(centre, (40 + 20 * std::min(t_ * 2, 1.0f)) * unit, energyColor.WithAlpha(0.5f * c.alpha));
  // The burst covers the last fifth: its radius goes from 60 to 360 units, while (1 - t_) * 5
  // takes the opacity from 1 down to 0, so it is gone just as the run ends.
  if (t_ > 0.8f)
    p.Ring(centre, (60 + (t_ - 0.8f) * 1500) * unit, 8 * unit, energyColor.WithAlpha((1 - t_) * 5 * c.alpha));
}

void TalentMenuAnime::OnEnergyAbsorb() { PlaySoundClip(energyAbsorbSound); }
void TalentMenuAnime::OnenergyEnter() { PlaySoundClip(energyEnterSound); }
void TalentMenuAnime::OnenergyExplodeSound() { PlaySoundClip(energyExplodeSound); }

void TalentMenuAnime::EndOfAnime() {
  // Set to idle before the menu is told, which stops Update and Paint and would let the menu start
  // a new run from its callback.
  t_ = -1;
  if (TalentMenu* menu = scene().FindObjectOfType<TalentMenu>(true)) menu->OnEndOfUnlockAnime();
}

// ---- The templates.

namespace {
using gui::Anchor;

void BuildTalentHolder(GameObject& root) {
  gui::Apply(*root.AddComponent<gui::RectTransform>(), {Anchor::Center, {}, {120, 96}});
  auto* h = root.AddComponent<TalentHolder>();
  auto* b = root.AddComponent<gui::Button>();
  b->cornerRadius = 12;
  h->btn = RefTo(b);
  h->iconImage = RefTo(gui::AddLabel(&root, "Icon", "", {Anchor::Top, {0, 8}, {48, 40}}, 30));
  h->iconImage->bold = true;
  h->nameText = RefTo(gui::AddLabel(&root, "Name", "", {Anchor::Top, {0, 50}, {116, 22}}, 14));
  // Returns the label's object and not the label, because SetCondisionObject switches whole
  // objects on and off.
  auto face = [&](const char* name, const std::string& text, Color color) {
    gui::Label* l = gui::AddLabel(&root, name, text, {Anchor::Bottom, {0, -4}, {116, 18}}, 13);
    l->color = color;
    return RefTo(&l->gameObject());
  };
  h->unlockedObject = face("Unlocked Face", texts::Get("menu.talents.owned"), Color::Hex(0xffd25e));
  h->readyToSaleObject = face("Sale Face", texts::Get("menu.talents.for_sale"), Color::Hex(0x7ee081));
  h->lockObject = face("Lock Face", texts::Get("menu.talents.locked"), Color::Hex(0x6b7390));
  h->connectionObject =
      RefTo(&gui::AddImage(&root, "Connection", {Anchor::Right, {10, 0}, {8, 4}}, Color::Hex(0x2c3756))->gameObject());
}

void BuildTalentMenu(GameObject& root) {
  screens::MakeScreenCanvas(root, 7);
  auto* menu = root.AddComponent<TalentMenu>();
  GameObject* panel = screens::AddScreenPanel(root, "Talents Panel");
  menu->panel = RefTo(panel);
  screens::AddTitle(panel, "Talents Title", texts::Get("menu.talents.title"), {Anchor::TopLeft, {40, 24}, {400, 44}},
                    34);
  menu->crystalCountText = RefTo(gui::AddLabel(panel, "Talents Crystal Count", "0",
                                               {Anchor::TopRight, {-40, 28}, {200, 36}}, 26, gui::Align::Right));
  GameObject* path = screens::AddBox(panel, "Talent Path", {Anchor::TopLeft, {40, 84}, {760, 560}});
  GameObject* holders = gui::AddNode(path, "Talent Holders", {Anchor::Stretch, {0, 0}, {-24, -24}});
  auto* grid = holders->AddComponent<gui::GridLayoutGroup>();
  grid->cellSize = {132, 96};
  grid->cellSpacing = {12, 12};
  // Five cells of 132 and four gaps of 12 take 708, which fits the 760 wide path box.
  grid->columns = 5;
  menu->talentHoldersParent = RefTo(holders);
  GameObject* info = screens::AddBox(panel, "Talent Info", {Anchor::TopRight, {-40, 84}, {400, 560}});
  menu->infoPanelTalentIcon = RefTo(gui::AddLabel(info, "Talent Info Icon", "", {Anchor::Top, {0, 24}, {96, 80}}, 60));
  menu->talentNameText = RefTo(gui::AddLabel(info, "Talent Name", "", {Anchor::Top, {0, 120}, {360, 36}}, 26));
  menu->DescriptionText = RefTo(gui::AddLabel(info, "Talent Description", "", {Anchor::Top, {0, 170}, {360, 120}}, 18));
  menu->DescriptionText->wrap = true;
  menu->buyTalentButton = RefTo(
      gui::AddButton(info, "Talent Buy Button", texts::Get("menu.talents.buy"), {Anchor::Bottom, {0, -90}, {240, 56}}));
  menu->talentPrice = RefTo(gui::AddLabel(info, "Talent Price", "", {Anchor::Bottom, {0, -150}, {240, 30}}, 22));
  // The owned mark and the lock text share one place near the buy button, which works because
  // OnSelectTalent shows just one of the three.
  menu->aquiredObject = RefTo(&gui::AddLabel(info, "Talent Aquired", texts::Get("menu.talents.owned"),
                                             {Anchor::Bottom, {0, -100}, {240, 40}}, 26)
                                   ->gameObject());
  menu->lockObject = RefTo(
      &gui::AddLabel(info, "Talent Lock", texts::Get("menu.talents.lock"), {Anchor::Bottom, {0, -100}, {360, 40}}, 18)
           ->gameObject());
  menu->backButton = RefTo(gui::AddButton(panel, "Talents Back Button", texts::Get("menu.back"),
                                          {Anchor::BottomLeft, {40, -20}, {160, 48}}));
  // A child of the root and not of the panel, so the effect stays visible while the panel behind
  // it is faded to 0.
  GameObject* anime = gui::AddNode(&root, "Talent Unlock Anime", {Anchor::Stretch, {0, 0}, {0, 0}});
  auto* a = anime->AddComponent<TalentMenuAnime>();
  a->energyAbsorbSound.clips = {"Gun Upgrade"};
  a->energyEnterSound.clips = {"Gun Buy"};
  a->energyExplodeSound.clips = {"Gun Buy"};
  menu->unlockAnime = RefTo(anime);
  // Focus starts on the back button, found by its object name, so the two strings must match.
  // AddScreenPanel has to have given the panel a FocusScope.
  panel->GetComponent<gui::FocusScope>()->defaultSelected = "Talents Back Button";
}
}  // namespace

// Makes the three components and both templates known by name. The menu needs the holder template
// as well, since HoldersSet makes its path from a template chosen by name.
void RegisterTalentMenu() {
  Components::Register<TalentMenu>();
  Components::Register<TalentHolder>();
  Components::Register<TalentMenuAnime>();
  Templates::Register("Talent Holder", [](GameObject& root) { BuildTalentHolder(root); });
  Templates::Register("Talents", [](GameObject& root) { BuildTalentMenu(root); });
}

}  // namespace rf
