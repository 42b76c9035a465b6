/*
 * Offers one-time crystal gifts and keeps the bank and the taken marks in the preference store.
 * The builder makes one box per entry of the gift table and fills the menu's list; Start then
 * writes the amounts, shows each gift as open or taken and wires the buttons. A click pays the
 * gift and marks it in one batch, then refreshes the start menu's counter and the box. The stored
 * mark alone decides whether a gift is open, so no flag is kept in memory.
 */
#include "ui/free_crystal_menu.h"

#include "common/pref_keys.h"
#include "common/texts.h"
#include "platform/gui_focus.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "ui/start_menu.h"

namespace rf {

using screens::Show;

void FreeCrystalMenu::Start() {
  ProgressScreen::Start();
  Ref<FreeCrystalMenu> self(this);
  // The callback keeps the index rather than the loop's reference, and looks the gift up again at
  // the click. The order of freeCrystals must therefore not change after Start.
  for (size_t i = 0; i < freeCrystals.size(); ++i) {
    FreeCrystalProperties& gift = freeCrystals[i];
    if (gift.CrystalNumberText) gift.CrystalNumberText->text = "+" + std::to_string(gift.CrystalNumber);
    UpdateCrystalCondition(gift);
    if (gift.Button)
      gift.Button->onClick.Add([self, i] {
        if (self) self->OnClickCrystalButton(self->freeCrystals[i]);
      });
  }
}

void FreeCrystalMenu::UpdateCrystalCondition(const FreeCrystalProperties& crystal) {
  // Read from the store on each call, so the same method serves the first display and the refresh
  // after a click.
  bool taken = CrystalAquired(crystal.ID);
  Show(crystal.CrystalAquiredObj, taken);
  Show(crystal.CrystalNumberObj, !taken);
}

bool FreeCrystalMenu::CrystalAquired(const std::string& id) { return PlayerPrefs::GetInt(id + prefs::kIsAquired) != 0; }

void FreeCrystalMenu::SetCrystalAquired(const std::string& id) { PlayerPrefs::SetInt(id + prefs::kIsAquired, 1); }

// The crystals and the mark in one write: a gift is never given twice nor lost.
void FreeCrystalMenu::OnClickCrystalButton(const FreeCrystalProperties& crystal) {
  // The button is not hidden once the gift is taken, so this test is what stops a second click
  // from paying again.
  if (CrystalAquired(crystal.ID)) return;
  {
    PrefStore::Batch batch(PlayerPrefs::Store());
    AddCrystal(crystal.CrystalNumber);
    SetCrystalAquired(crystal.ID);
    batch.Commit();
  }
  // The start menu shows its own copy of the balance, so it is told after the new sum is stored.
  if (StartMenu* menu = scene().FindObjectOfType<StartMenu>(true)) menu->SetCrystalNumber();
  UpdateCrystalCondition(crystal);
}

void FreeCrystalMenu::AddCrystal(int number) {
  // Adds to the stored sum: a bank of 50 and a gift of 200 give 250.
  PlayerPrefs::SetInt(prefs::kCrystalNumber, PlayerPrefs::GetInt(prefs::kCrystalNumber) + number);
}

namespace {
using gui::Anchor;

struct Gift {
  const char* id;
  const char* titleKey;  // common/texts.h
  int crystals;
};
// The gifts: ids are saved keys (id + "IS_AQUIRED") and never change.
constexpr Gift kGifts[] = {
    {"WELCOME_GIFT", "menu.gifts.welcome", 100},
    {"EMBER_GIFT", "menu.gifts.ember", 200},
    {"SPIRE_GIFT", "menu.gifts.spire", 300},
};

void BuildFreeCrystalMenu(GameObject& root) {
  screens::MakeScreenCanvas(root, 7);
  auto* menu = root.AddComponent<FreeCrystalMenu>();
  GameObject* panel = screens::AddScreenPanel(root, "Free Crystals Panel");
  menu->panel = RefTo(panel);
  screens::AddTitle(panel, "Free Crystals Title", texts::Get("menu.gifts.title"),
                    {Anchor::TopLeft, {40, 24}, {500, 44}}, 34);
  // Box centres fall at -340, 0 and 340; at 300 wide that leaves 40 between neighbours.
  float x = -340;
  for (const Gift& g : kGifts) {
    GameObject* box = screens::AddBox(panel, std::string(g.id) + " Box", {Anchor::Center, {x, -20}, {300, 320}});
    gui::AddLabel(box, std::string(g.id) + " Title", texts::Get(g.titleKey), {Anchor::Top, {0, 24}, {260, 36}}, 26);
    FreeCrystalMenu::FreeCrystalProperties gift;
    gift.ID = g.id;
    gift.CrystalNumber = g.crystals;
    // Left empty here because Start writes the "+N" text from CrystalNumber. The "taken" label
    // below has the same place and size, as only one of the two is shown at a time.
    gui::Label* count =
        gui::AddLabel(box, std::string(g.id) + " Crystals", "", {Anchor::Center, {0, -10}, {260, 60}}, 44);
    count->color = Color::Hex(0x4fd6ff);
    gift.CrystalNumberText = RefTo(count);
    gift.CrystalNumberObj = RefTo(&count->gameObject());
    gift.CrystalAquiredObj = RefTo(&gui::AddLabel(box, std::string(g.id) + " Taken", texts::Get("menu.gifts.taken"),
                                                  {Anchor::Center, {0, -10}, {260, 60}}, 30)
                                        ->gameObject());
    gift.Button = RefTo(gui::AddButton(box, std::string(g.id) + " Button", texts::Get("menu.gifts.take"),
                                       {Anchor::Bottom, {0, -24}, {200, 52}}));
    menu->freeCrystals.push_back(gift);
    x += 340;
  }
  menu->backButton = RefTo(gui::AddButton(panel, "Free Crystals Back Button", texts::Get("menu.back"),
                                          {Anchor::BottomLeft, {40, -20}, {160, 48}}));
  // Found by name, so this has to match the name given to the first gift's button above.
  panel->GetComponent<gui::FocusScope>()->defaultSelected = std::string(kGifts[0].id) + " Button";
}
}  // namespace

void RegisterFreeCrystalMenu() {
  Components::Register<FreeCrystalMenu>();
  Templates::Register("Free Crystals", [](GameObject& root) { BuildFreeCrystalMenu(root); });
}

}  // namespace rf
