/*
 * Fills the collection book and reacts to clicks in it. The builders near the end make the object
 * trees of the templates and hand their parts to the components; CollectionMenu::Start then opens
 * the first section and builds the rows of all three from the upgrade and chapter managers. Each
 * cell reads in its Setup whether its entry was collected, and a click on a collected one finds
 * the menu in the scene and calls the matching method, which fills an info page. Cells and click
 * handlers keep pointers into the managers' data rather than copies, so that data has to outlive
 * the rows.
 */
#include "ui/collection_menu.h"

#include <algorithm>

#include "common/memoricall.h"
#include "common/scroll.h"
#include "common/texts.h"
#include "loadout/memoricall_icon.h"
#include "platform/gui_focus.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/upgrade.h"
#include "player/upgrade_icon_view.h"
#include "player/upgrade_manager.h"
#include "run/chapter_manager.h"
#include "ui/ui_effects.h"

namespace rf {

using screens::Show;

namespace {
// A null parent is accepted. Children already on their way out are skipped, so a second rebuild
// does not destroy them again.
void DestroyChildren(const Ref<GameObject>& parent) {
  if (parent)
    for (GameObject* c : parent->children())
      if (!c->destroying()) Destroy(c);
}

// Null when the template gives no object or the object has no C, so callers test the result before
// they call Setup.
template <class C>
C* Make(const std::string& templ, const Ref<GameObject>& parent) {
  GameObject* o = Templates::Instantiate(templ, {0, 0}, 0, parent.get());
  return o ? o->GetComponent<C>() : nullptr;
}

void SetText(const Ref<gui::Label>& l, const std::string& text) {
  if (l) l->text = text;
}

// Clears the button's earlier handlers first: a cell that is set up twice must not answer one
// click twice.
void Bind(const Ref<gui::Button>& b, std::function<void()> onClick) {
  if (!b) return;
  b->onClick.Clear();
  b->onClick.Add(std::move(onClick));
}

gui::Label* AddLine(GameObject* parent, const std::string& name, const std::string& text, float size, Vec2 box) {
  gui::Label* l = gui::AddLabel(parent, name, text, {gui::Anchor::TopLeft, {0, 0}, box}, size, gui::Align::Left);
  l->wrap = true;
  return l;
}
}  // namespace

// ---- CollectionMenu.

void CollectionMenu::Tune(Tuner& t) {
  // The range keeps the speed above zero. At zero, t in ButtonSlide would never reach 1 and the
  // sequence would run on every frame without end.
  t("buttonNormallXpos", buttonNormallXpos)("buttonTransitionXpos", buttonTransitionXpos)(
      "buttonTransitionSpeed", buttonTransitionSpeed, Range{0.01f, 100});
  t("bookPageChangeSound", bookPageChangeSound)("badEffectColor", badEffectColor)("chapterName", chapterName);
  t("returnPanel", returnPanel);
}

void CollectionMenu::Start() {
  ProgressScreen::Start();
  Ref<CollectionMenu> self(this);
  for (const Section& s : sections) {
    Ref<gui::Button> b = s.button;
    Ref<GameObject> o = s.sectionObject;
    if (b)
      b->onClick.Add([self, b, o] {
        if (self) self->OnClickButton(b.get(), o.get(), true);
      });
  }
  for (const Ref<GameObject>& page : {upgradeInfoPanel, memoricallInfoPanel, scrollInfoPanel}) Show(page, false);
  // The book opens on its first section without the page sound, since no one turned a page.
  if (!sections.empty()) OnClickButton(sections.front().button.get(), sections.front().sectionObject.get(), false);
  InitializeUpgradeSection();
  InitializeMemoricallSection();
  InitializeLogsSection();
}

void CollectionMenu::OnClickButton(gui::Button* button, GameObject* sectionObject, bool playPageSound) {
  // One pass shows the match and hides the rest, which keeps at most one section open as long as
  // the section objects differ.
  for (const Section& s : sections) Show(s.sectionObject, s.sectionObject.get() == sectionObject);
  StartSequence("ButtonSlide", ButtonSlide(RefTo(button)));
  if (playPageSound) PlaySoundClip(bookPageChangeSound);
}

// Goes by each section's own active flag, so the answer stays the same while the whole screen is
// hidden.
GameObject* CollectionMenu::openSection() const {
  for (const Section& s : sections)
    if (s.sectionObject && s.sectionObject->activeSelf()) return s.sectionObject.get();
  return nullptr;
}

// The selected section's button slides out to buttonTransitionXpos, the
// others back to buttonNormallXpos, each frame by the part t of what is left.
Sequence CollectionMenu::ButtonSlide(Ref<gui::Button> selected) {
  float t = 0;
  for (;;) {
    // The first pass has t = 0 and moves nothing. With speed 2 and frames of 0.125 s, t then grows
    // by 0.25 a frame and a button going from 0 to 24 stands at 6, 15, 21.75 and 24: the slide
    // takes half a second.
    for (const Section& s : sections) {
      if (!s.button) continue;
      auto* rt = s.button->gameObject().GetComponent<gui::RectTransform>();
      if (!rt) continue;
      bool chosen = s.button.get() == selected.get();
      float target = chosen ? buttonTransitionXpos : buttonNormallXpos;
      // Buttons already at rest are left alone; the chosen one is not skipped, as its target is
      // the other position.
      if (!chosen && rt->anchoredPosition.x == buttonNormallXpos) continue;
      rt->anchoredPosition.x += (target - rt->anchoredPosition.x) * std::clamp(t, 0.0f, 1.0f);
    }
    // Tested after the move, so the pass with t at 1 or more, clamped to 1, has covered the whole
    // remaining distance before the sequence ends.
    if (t >= 1) co_return;
    // Unscaled time keeps the tabs moving even when the game's time is stopped.
    t += Time::unscaledDeltaTime() * buttonTransitionSpeed;
    co_await NextFrame();
  }
}

// "<chapterName> <n>" with a chapter name given, else the language's own "Chapter <n>".
std::string CollectionMenu::ChapterTitle(size_t index) const {
  // The index counts from 0 and the title from 1: index 0 with the chapter name "Part" gives "Part
  // 1".
  std::string number = std::to_string(index + 1);
  return chapterName.empty() ? texts::Formatted("menu.collection.chapter", {number}) : chapterName + " " + number;
}

void CollectionMenu::InitializeUpgradeSection() {
  DestroyChildren(upgradeParent);
  for (Upgrade* upgrade : UpgradeManager::Instance().GetAllUpgrades())
    if (auto* row = Make<UpgradeSeriesUi>(ugradeInfoSeriePrefab, upgradeParent)) row->Setup(*upgrade);
}

// Per chapter, numbered from 1: its title, then a row of its memoricalls and its end memoricall.
void CollectionMenu::InitializeMemoricallSection() {
  DestroyChildren(memoricallParent);
  if (!memoricallParent) return;
  const auto& chapters = ChapterManager::Instance().Chapters;
  for (size_t n = 0; n < chapters.size(); ++n) {
    const Chapter& c = chapters[n];
    AddLine(memoricallParent.get(), "Chapter Title " + std::to_string(n + 1), ChapterTitle(n), 22, {900, 32})->bold =
        true;
    GameObject* row = gui::AddNode(memoricallParent.get(), "Chapter Memoricalls " + std::to_string(n + 1),
                                   {gui::Anchor::TopLeft, {0, 0}, {900, 84}});
    // Ten cells of 76 with nine gaps of 8 take 832 of the row's 900, and the row's height of 84
    // covers one line of cells.
    auto* grid = row->AddComponent<gui::GridLayoutGroup>();
    grid->cellSize = {76, 76};
    grid->cellSpacing = {8, 8};
    grid->columns = 10;
    // A copy, because the end memoricall is appended to it; appending to the chapter's own list
    // would make it grow with every rebuild.
    std::vector<Memoricall*> memos = c.Memoricalls;
    if (c.EndChapterMemoricall) memos.push_back(c.EndChapterMemoricall);
    // The cell keeps the address of the Memoricall itself, not of this local vector's element, so
    // the vector may go at the end of the pass.
    for (Memoricall* m : memos)
      if (auto* cell = Make<MemoricallCollectionMenuUi>(memoricallUiPrefab, RefTo(row))) cell->Setup(*m);
  }
}

// Per chapter, numbered from 1: its title, then one row per scroll of each stage, in order.
void CollectionMenu::InitializeLogsSection() {
  DestroyChildren(scrollsParent);
  if (!scrollsParent) return;
  const auto& chapters = ChapterManager::Instance().Chapters;
  for (size_t n = 0; n < chapters.size(); ++n) {
    AddLine(scrollsParent.get(), "Logs Title " + std::to_string(n + 1), ChapterTitle(n), 22, {900, 32})->bold = true;
    // Both loops bind by reference on purpose: ScrollUiHolder::Setup stores the scroll's address,
    // and a by-value loop variable would leave the row pointing at a dead copy.
    for (const Stage& stage : chapters[n].stages)
      for (const Scroll& scroll : stage.Scrolls)
        if (auto* row = Make<ScrollUiHolder>(scrollUiPrefab, scrollsParent)) row->Setup(scroll);
  }
}

void CollectionMenu::OpenPage(const Ref<GameObject>& page) {
  if (page) PanelTransition::Of(scene()).ManualOnlyFadeActivation(5, page.get(), 1, true, true);
}

// The flags in bad match the lines by index and may be fewer, or missing altogether as for
// memoricalls; a line without a flag keeps the label's default colour. With three lines and the
// flags {false, true}, the second line alone is coloured. Lines of the entry shown before are
// destroyed first.
void CollectionMenu::EffectLines(const Ref<GameObject>& parent, const std::vector<std::string>& lines,
                                 const std::vector<bool>& bad) {
  DestroyChildren(parent);
  if (!parent) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    gui::Label* l = AddLine(parent.get(), "Effect " + std::to_string(i), lines[i], 16, {560, 22});
    if (i < bad.size() && bad[i]) l->color = badEffectColor;
  }
}

void CollectionMenu::OnClickUpgrade(const UpgradeLevel& level) {
  OpenPage(upgradeInfoPanel);
  SetText(upgradeNameText, level.name);
  SetText(upgradeDescriptionText, level.Description);
  if (upgradeIcon) upgradeIcon->icon = level.Icon;
  std::vector<std::string> lines;
  std::vector<bool> bad;
  // Both lists grow together, so the flag at an index belongs to the line at the same index.
  for (const EffectsDescription& e : level.EffectsDescriptions) {
    lines.push_back(e.Effect);
    bad.push_back(e.BadEffect);
  }
  EffectLines(upgradeEffectParent, lines, bad);
}

// Fills the one shared memoricall page anew for each entry. Every field is overwritten, so nothing
// of the previous entry stays; parts that are not set are skipped.
void CollectionMenu::OnClickMemoricall(const Memoricall& memo) {
  OpenPage(memoricallInfoPanel);
  SetText(memoricallNameText, memo.memoricallName);
  SetText(memoricallDescriptionText, memo.memoricallBackStory);
  if (memoricallIcon) memoricallIcon->memoricallIcon = memo.memoricallIcon;
  EffectLines(memoricallEffectParent, memo.memoricallEffects);
}

void CollectionMenu::OnclickScroll(const Scroll& scroll) {
  OpenPage(scrollInfoPanel);
  SetText(scrollNameText, scroll.scrollName);
  SetText(scrollDescriptionText, scroll.story);
}

// Asks for pages active together with their parents, whereas CloseInner goes by the page's own
// flag. A page left open inside a hidden screen therefore does not count as shown, yet CloseInner
// still closes it.
bool CollectionMenu::InnerShown() const {
  for (const Ref<GameObject>& page : {upgradeInfoPanel, memoricallInfoPanel, scrollInfoPanel})
    if (page && page->activeInHierarchy()) return true;
  return false;
}

// Closes all open pages in one call and tells whether there was one, so a call with nothing open
// returns false and changes nothing.
bool CollectionMenu::CloseInner() {
  bool closed = false;
  for (const Ref<GameObject>& page : {upgradeInfoPanel, memoricallInfoPanel, scrollInfoPanel})
    if (page && page->activeSelf()) {
      Show(page, false);
      closed = true;
    }
  return closed;
}

// ---- The cells.

void UpgradeSeriesUi::Setup(const Upgrade& upgrade) {
  // The row takes the name of the first level; an upgrade without levels falls back to its ID and
  // gets no cells.
  SetText(nameText, upgrade.upgradeLevels.empty() ? upgrade.UpgradeID : upgrade.upgradeLevels.front().name);
  UpgradeLevelUi* last = nullptr;
  for (size_t i = 0; i < upgrade.upgradeLevels.size(); ++i)
    if (auto* cell = Make<UpgradeLevelUi>(upgradeLevelPrefab, upgradeLevelParent)) {
      cell->Setup(upgrade, static_cast<int>(i));
      last = cell;
    }
  // An arrow points to the next level, so the last cell made loses its own: three levels show two
  // arrows.
  if (last) Show(last->arrowObj, false);
}

// index must be a valid position in upgrade.upgradeLevels, as it is used unchecked. The collected
// state is read once here; a level taken later appears after the next Setup.
void UpgradeLevelUi::Setup(const Upgrade& upgrade, int index) {
  collected = upgrade.UpgradeLevelCollected(index);
  if (upgradeIcon) {
    Show(&upgradeIcon->gameObject(), collected);
    upgradeIcon->icon = upgrade.upgradeLevels[static_cast<size_t>(index)].Icon;
  }
  Show(notCollectedObject, !collected);
  if (!btn) return;
  // Cleared before the test below, so a cell set up again for a level not collected keeps no
  // handler from its former level.
  btn->onClick.Clear();
  if (!collected) return;
  // Points into the upgradeLevels vector: adding or removing levels while the cell can be clicked
  // could leave the pointer dangling.
  const UpgradeLevel* level = &upgrade.upgradeLevels[static_cast<size_t>(index)];
  Ref<UpgradeLevelUi> self(this);
  btn->onClick.Add([self, level] {
    if (!self) return;
    if (auto* menu = self->scene().FindObjectOfType<CollectionMenu>(true)) menu->OnClickUpgrade(*level);
  });
}

// Unlike an upgrade level, a locked memoricall gets its handler too; OnClick turns the click away
// by looking at unlocked.
void MemoricallCollectionMenuUi::Setup(const Memoricall& memo) {
  unlocked = memo.HaveMemoricallCollected();
  if (memoricallicon) {
    Show(&memoricallicon->gameObject(), unlocked);
    memoricallicon->memoricallIcon = memo.memoricallIcon;
  }
  Show(notCollectedObj, !unlocked);
  Ref<MemoricallCollectionMenuUi> self(this);
  const Memoricall* m = &memo;
  Bind(btn, [self, m] {
    if (self) self->OnClick(*m);
  });
}

void MemoricallCollectionMenuUi::OnClick(const Memoricall& memo) {
  if (!unlocked) return;
  if (auto* menu = scene().FindObjectOfType<CollectionMenu>(true)) menu->OnClickMemoricall(memo);
}

// The name label gets its text even when the scroll is not collected, but its object is then
// hidden and the placeholder stands in its place.
void ScrollUiHolder::Setup(const Scroll& scr) {
  scroll = &scr;
  isCollected = scr.IsScrollCollected();
  SetText(nameText, scr.scrollName);
  if (nameText) Show(&nameText->gameObject(), isCollected);
  Show(notCollectedObj, !isCollected);
  Ref<ScrollUiHolder> self(this);
  Bind(btn, [self] {
    if (self) self->OnClickButton();
  });
}

void ScrollUiHolder::OnClickButton() {
  // scroll is null until Setup has run, so a row that was never filled ignores the click.
  if (!isCollected || !scroll) return;
  if (auto* menu = scene().FindObjectOfType<CollectionMenu>(true)) menu->OnclickScroll(*scroll);
}

// ---- The templates.

namespace {
using gui::Anchor;

// Returns the label's object rather than the label, because the Setup methods switch the whole
// object on and off against the icon of the same size.
Ref<GameObject> Placeholder(GameObject* parent, Vec2 size) {
  gui::Label* l = gui::AddLabel(parent, "Not Collected", "?", {Anchor::Center, {0, 0}, size}, 28);
  l->color = Color::Hex(0x4a5272);
  return RefTo(&l->gameObject());
}

void BuildUpgradeLevelUi(GameObject& root) {
  gui::Apply(*root.AddComponent<gui::RectTransform>(), {Anchor::Center, {}, {64, 64}});
  auto* cell = root.AddComponent<UpgradeLevelUi>();
  auto* b = root.AddComponent<gui::Button>();
  b->cornerRadius = 10;
  cell->btn = RefTo(b);
  cell->upgradeIcon =
      RefTo(gui::AddNode(&root, "Icon", {Anchor::Center, {0, 0}, {52, 52}})->AddComponent<UpgradeIconView>());
  cell->notCollectedObject = Placeholder(&root, {52, 52});
  // Shifted 14 to the right, out of the cell and into the gap of 20 that the series row leaves
  // between levels.
  cell->arrowObj = RefTo(&gui::AddLabel(&root, "Arrow", ">", {Anchor::Right, {14, 0}, {14, 20}}, 16)->gameObject());
}

void BuildUpgradeSeriesUi(GameObject& root) {
  gui::Apply(*root.AddComponent<gui::RectTransform>(), {Anchor::TopLeft, {}, {900, 72}});
  auto* row = root.AddComponent<UpgradeSeriesUi>();
  row->nameText = RefTo(gui::AddLabel(&root, "Name", "", {Anchor::Left, {0, 0}, {220, 30}}, 18, gui::Align::Left));
  // Starts at 230, past the name's 220, and ends at 890 of the row's 900. Eight level cells fit: 8
  // * 64 + 7 * 20 = 652 of 660.
  GameObject* levels = gui::AddNode(&root, "Levels", {Anchor::Left, {230, 0}, {660, 64}});
  auto* line = levels->AddComponent<gui::HorizontalLayoutGroup>();
  line->spacing = 20;
  row->upgradeLevelParent = RefTo(levels);
}

void BuildMemoricallCell(GameObject& root) {
  gui::Apply(*root.AddComponent<gui::RectTransform>(), {Anchor::Center, {}, {76, 76}});
  auto* cell = root.AddComponent<MemoricallCollectionMenuUi>();
  auto* b = root.AddComponent<gui::Button>();
  b->cornerRadius = 12;
  cell->btn = RefTo(b);
  cell->memoricallicon =
      RefTo(gui::AddNode(&root, "Icon", {Anchor::Center, {0, 0}, {60, 60}})->AddComponent<MemoricallIconView>());
  cell->notCollectedObj = Placeholder(&root, {60, 60});
}

void BuildScrollRow(GameObject& root) {
  gui::Apply(*root.AddComponent<gui::RectTransform>(), {Anchor::TopLeft, {}, {600, 40}});
  auto* row = root.AddComponent<ScrollUiHolder>();
  auto* b = root.AddComponent<gui::Button>();
  b->cornerRadius = 8;
  row->btn = RefTo(b);
  row->nameText = RefTo(gui::AddLabel(&root, "Name", "", {Anchor::Left, {16, 0}, {560, 30}}, 18, gui::Align::Left));
  // Has the same box as the name label; Setup shows one of the two, so they do not overlap on
  // screen.
  gui::Label* l =
      gui::AddLabel(&root, "Not Collected", "? ? ?", {Anchor::Left, {16, 0}, {560, 30}}, 18, gui::Align::Left);
  l->color = Color::Hex(0x4a5272);
  row->notCollectedObj = RefTo(&l->gameObject());
}

void BuildCollectionMenu(GameObject& root) {
  screens::MakeScreenCanvas(root, 7);
  auto* menu = root.AddComponent<CollectionMenu>();
  GameObject* panel = screens::AddScreenPanel(root, "Collection Panel");
  menu->panel = RefTo(panel);
  menu->bookPageChangeSound.clips = {"Gun Upgrade"};
  menu->bookPageChangeSound.volume = 0.5f;
  screens::AddTitle(panel, "Collection Title", texts::Get("menu.collection.title"),
                    {Anchor::TopLeft, {40, 24}, {400, 44}}, 34);
  // These stay untranslated because objects are looked up by them, while tabKeys gives the visible
  // text. The order ties names, keys and contents together: index 0 is upgrades, 1 memoricalls, 2
  // logs.
  const char* names[] = {"Upgrades", "Memoricalls", "Logs"};  // object names
  const char* tabKeys[] = {"menu.collection.upgrades", "menu.collection.memoricalls", "menu.collection.logs"};
  GameObject* contents[3];
  for (int i = 0; i < 3; ++i) {
    // A section: a scroll view whose column holds the section's rows.
    gui::ScrollRect* view =
        gui::AddScrollView(panel, std::string(names[i]) + " Section", {Anchor::TopLeft, {260, 84}, {980, 560}});
    contents[i] = view->content.get();
    // The tabs sit at y 96, 168 and 240, with 16 between them. Their x of 0 equals the default
    // buttonNormallXpos; slid out by 24, a tab ends at 244, short of the view at 260.
    gui::Button* b = gui::AddButton(panel, std::string(names[i]) + " Tab", texts::Get(tabKeys[i]),
                                    {Anchor::TopLeft, {0, 96.0f + 72 * static_cast<float>(i)}, {220, 56}});
    // The section object is the whole scroll view, so hiding a section hides its scrolling too,
    // while the rows go into the view's content.
    menu->sections.push_back({RefTo(b), RefTo(&view->gameObject())});
  }
  menu->upgradeParent = RefTo(contents[0]);
  menu->memoricallParent = RefTo(contents[1]);
  menu->scrollsParent = RefTo(contents[2]);
  menu->backButton = RefTo(gui::AddButton(panel, "Collection Back Button", texts::Get("menu.back"),
                                          {Anchor::BottomLeft, {40, -20}, {160, 48}}));
  gui::Button* close = nullptr;
  GameObject* up = screens::AddInfoPage(panel, "Upgrade Info", &close);
  menu->upgradeInfoPanel = RefTo(up);
  menu->upgradeIcon = RefTo(
      gui::AddNode(up, "Upgrade Info Icon", {Anchor::Center, {-240, -160}, {80, 80}})->AddComponent<UpgradeIconView>());
  menu->upgradeNameText =
      RefTo(gui::AddLabel(up, "Upgrade Info Name", "", {Anchor::Center, {40, -170}, {440, 36}}, 26));
  menu->upgradeDescriptionText =
      RefTo(gui::AddLabel(up, "Upgrade Info Description", "", {Anchor::Center, {0, -90}, {580, 60}}, 18));
  menu->upgradeDescriptionText->wrap = true;
  GameObject* upEffects = gui::AddNode(up, "Upgrade Info Effects", {Anchor::Center, {0, 40}, {560, 180}});
  // Effect lines are 22 high, so with gaps of 2 seven of them take 166 of the 180; the memoricall
  // page below has room for five, 118 of 120.
  upEffects->AddComponent<gui::VerticalLayoutGroup>()->spacing = 2;
  menu->upgradeEffectParent = RefTo(upEffects);
  // close is reused for all three pages, so each handler must be added before the next AddInfoPage
  // call changes the pointer. The handler captures the page, not close.
  close->onClick.Add([page = RefTo(up)] { Show(page, false); });
  GameObject* memo = screens::AddInfoPage(panel, "Memoricall Info", &close);
  menu->memoricallInfoPanel = RefTo(memo);
  menu->memoricallIcon = RefTo(gui::AddNode(memo, "Memoricall Info Icon", {Anchor::Center, {-240, -160}, {80, 80}})
                                   ->AddComponent<MemoricallIconView>());
  menu->memoricallNameText =
      RefTo(gui::AddLabel(memo, "Memoricall Info Name", "", {Anchor::Center, {40, -170}, {440, 36}}, 26));
  menu->memoricallDescriptionText =
      RefTo(gui::AddLabel(memo, "Memoricall Info Story", "", {Anchor::Center, {0, -70}, {580, 110}}, 18));
  menu->memoricallDescriptionText->wrap = true;
  GameObject* memoEffects = gui::AddNode(memo, "Memoricall Info Effects", {Anchor::Center, {0, 70}, {560, 120}});
  memoEffects->AddComponent<gui::VerticalLayoutGroup>()->spacing = 2;
  menu->memoricallEffectParent = RefTo(memoEffects);
  close->onClick.Add([page = RefTo(memo)] { Show(page, false); });
  GameObject* scroll = screens::AddInfoPage(panel, "Scroll Info", &close);
  menu->scrollInfoPanel = RefTo(scroll);
  menu->scrollNameText =
      RefTo(gui::AddLabel(scroll, "Scroll Info Name", "", {Anchor::Center, {0, -170}, {580, 36}}, 26));
  menu->scrollDescriptionText =
      RefTo(gui::AddLabel(scroll, "Scroll Info Story", "", {Anchor::Center, {0, -20}, {580, 260}}, 18));
  menu->scrollDescriptionText->wrap = true;
  close->onClick.Add([page = RefTo(scroll)] { Show(page, false); });
  // Must equal the object name built in the loop from names[0] and " Tab".
  panel->GetComponent<gui::FocusScope>()->defaultSelected = "Upgrades Tab";
}
}  // namespace

// The names of the cell and row templates must match the prefab strings in the component fields,
// since Make finds the templates by those strings.
void RegisterCollectionMenu() {
  Components::Register<CollectionMenu>();
  Components::Register<UpgradeSeriesUi>();
  Components::Register<UpgradeLevelUi>();
  Components::Register<MemoricallCollectionMenuUi>();
  Components::Register<ScrollUiHolder>();
  Templates::Register("Upgrade Level Ui", [](GameObject& root) { BuildUpgradeLevelUi(root); });
  Templates::Register("Upgrade Series Ui", [](GameObject& root) { BuildUpgradeSeriesUi(root); });
  Templates::Register("Memoricall Collection Cell", [](GameObject& root) { BuildMemoricallCell(root); });
  Templates::Register("Scroll Ui Holder", [](GameObject& root) { BuildScrollRow(root); });
  Templates::Register("Collection", [](GameObject& root) { BuildCollectionMenu(root); });
}

}  // namespace rf
