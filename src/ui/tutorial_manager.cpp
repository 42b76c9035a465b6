/*
 * Runs the paged tutorial window and the aim choice, and paints the moving pictures of the pages.
 * StartTutorials and StartAimTypeSection store the caller's action, and Show then wires the
 * buttons, stops the game through the hold and fades the panel in. The click handlers act only
 * while that hold is held; Finish gives it back and runs the stored action, and FadePanel hides
 * the window later. TutorialPicture turns its page number into one drawing function, which works
 * everything out from the running time and keeps no state. BuildTutorialManager makes the objects
 * and fills in the references the manager works through.
 */
#include "ui/tutorial_manager.h"

#include <cmath>

#include "common/palette.h"
#include "common/pref_keys.h"
#include "common/texts.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "ui/options.h"
#include "ui/ui_effects.h"

namespace rf {

// With kPictureCount at 9 the number may be 0 to 8, so a new picture widens the range as long as
// the count stays last in the enum.
void TutorialAnime::Tune(Tuner& t) {
  t("TutorialAnimeNumber", TutorialAnimeNumber, Range{0, kPictureCount - 1})("TutorialAnimeName", TutorialAnimeName)(
      "TutorialAnimeDescription", TutorialAnimeDescription);
}

// ---- The illustrations.

void TutorialPicture::Update() { t_ = number == 0 ? 0 : t_ + Time::unscaledDeltaTime(); }

namespace {
constexpr float kTau = 6.2831853f;

// What a picture draws with: its rectangle, a unit of length and its alpha.
struct Sketch {
  gui::Painter& p;
  Rect r;
  float u;  // a hundredth of the picture's height
  float a;
  Vec2 At(float x, float y) const { return {r.min.x + x * r.width(), r.min.y + y * r.height()}; }
  // Three alphas multiply: the palette colour's own, the one asked for, and the widget's. The last
  // makes a picture fade together with its window, so colours should go through here rather than
  // straight to the painter.
  Color C(Color c, float alpha = 1) const { return c.WithAlpha(c.a * alpha * a); }
  // `facing` is expected to have length 1, which puts the small disc right on the rim of the large
  // one.
  void Player(Vec2 at, Vec2 facing) const {
    p.Disc(at, 9 * u, C(palette::kPlayer));
    p.Disc(at + facing * (9 * u), 3 * u, C(palette::kShot));
  }
  void Enemy(Vec2 at) const { p.Disc(at, 8 * u, C(palette::kEnemy)); }
};

// The angle grows by 70 degrees a second, so one round takes a little over 5 seconds. The
// direction of travel on a circle is a quarter turn ahead of the position, hence the + 90 for both
// the facing and the stick.
void DrawMove(const Sketch& k, float t) {
  Vec2 centre = k.At(0.62f, 0.5f);
  Vec2 dir = Vec2::FromAngleDeg(t * 70);
  k.p.Ring(centre, 28 * k.u, 1.5f * k.u, k.C(palette::kGridMajor));
  k.Player(centre + dir * (28 * k.u), Vec2::FromAngleDeg(t * 70 + 90));
  // The move stick, pushed the way the player goes.
  Vec2 stick = k.At(0.18f, 0.7f);
  k.p.Disc(stick, 18 * k.u, k.C(palette::kWidget, 0.9f));
  k.p.Disc(stick + Vec2::FromAngleDeg(t * 70 + 90) * (9 * k.u), 8 * k.u, k.C(palette::kText, 0.8f));
}

void DrawAim(const Sketch& k, float t) {
  Vec2 me = k.At(0.25f, 0.55f), foe = k.At(0.8f, 0.35f + 0.15f * std::sin(t));
  Vec2 dir = (foe - me).Normalized();
  k.Player(me, dir);
  k.Enemy(foe);
  for (int i = 0; i < 3; ++i) {
    // The shots share one path, a third of it apart: at t = 0 they stand at 0, 1/3 and 2/3. The
    // fmod sends each back to the start after 1 / 1.6 = 0.625 seconds.
    float f = std::fmod(t * 1.6f + i / 3.0f, 1.0f);
    k.p.Disc(me + (foe - me) * f, 2.5f * k.u, k.C(palette::kShot));
  }
}

// One cycle lasts about 1.7 seconds. For its first half the player stands at 0.2 of the width; in
// the second half x climbs with f, for example to 0.5 at f = 0.75, level with the two enemies
// above and below the path, and ends at 0.8.
void DrawDash(const Sketch& k, float t) {
  float f = std::fmod(t * 0.6f, 1.0f);
  float x = f < 0.5f ? 0.2f : 0.2f + (f - 0.5f) * 1.2f;  // waits, then bursts across
  Vec2 me = k.At(std::min(x, 0.8f), 0.5f);
  // The trail belongs to the burst only. Its five discs shrink from 8 to 4 units and fade from
  // 0.42 to 0.10 with their distance behind the player.
  for (int i = 1; i <= 5 && f >= 0.5f; ++i)
    k.p.Disc(me - Vec2{i * 9 * k.u, 0}, (9 - i) * k.u, k.C(palette::kPlayer, 0.5f - i * 0.08f));
  k.Enemy(k.At(0.5f, 0.28f));
  k.Enemy(k.At(0.5f, 0.72f));
  k.Player(me, {1, 0});
}

// The marker crosses the bar in 2 seconds. The zone covers 55 to 70 percent of the width, so the
// marker has its other colour from about 1.1 to 1.4 seconds into each pass.
void DrawReload(const Sketch& k, float t) {
  Rect bar{k.At(0.15f, 0.45f), k.At(0.85f, 0.55f)};
  k.p.Box(bar, k.C(palette::kWidget), 4 * k.u);
  Rect zone{{bar.min.x + bar.width() * 0.55f, bar.min.y}, {bar.min.x + bar.width() * 0.7f, bar.max.y}};
  k.p.Box(zone, k.C(palette::kExperience, 0.8f), 2 * k.u);
  float f = std::fmod(t * 0.5f, 1.0f);
  float x = bar.min.x + bar.width() * f;
  bool inZone = x >= zone.min.x && x <= zone.max.x;
  k.p.Box({{x - 1.5f * k.u, bar.min.y - 6 * k.u}, {x + 1.5f * k.u, bar.max.y + 6 * k.u}},
          k.C(inZone ? palette::kCrystal : palette::kText), 1);
}

void DrawTelegraph(const Sketch& k, float t) {
  float f = std::fmod(t * 0.5f, 1.0f);
  Vec2 spot = k.At(0.55f, 0.5f);
  float radius = 26 * k.u;
  if (f < 0.75f) {
    // The marked ground fills up; the player walks out of it.
    k.p.Disc(spot, radius, k.C(palette::kDanger, 0.18f));
    // Dividing by 0.75 makes the pie full just as this phase ends: f = 0.375 gives 180 degrees, f
    // = 0.75 the whole circle.
    k.p.Pie(spot, radius, -90, 360 * f / 0.75f, k.C(palette::kDanger, 0.35f));
    k.p.Ring(spot, radius, 1.5f * k.u, k.C(palette::kDanger));
  } else {
    // The last quarter of the cycle is the hit. The disc grows to 1.25 times the radius, and the
    // factor 4 takes its alpha from 1 to 0 over the same quarter.
    k.p.Disc(spot, radius * (1 + (f - 0.75f)), k.C(palette::kEnemyAlt, 1 - (f - 0.75f) * 4));
  }
  k.Enemy(k.At(0.85f, 0.2f));
  // The walk ends at 1.4 radii when f reaches 0.625, so the player already stands clear of the
  // circle when the hit comes at 0.75.
  k.Player(spot + Vec2{-radius * 1.4f * std::min(1.0f, f * 1.6f), 0}, {-1, 0});
}

void DrawLevelUp(const Sketch& k, float t) {
  float f = std::fmod(t * 0.4f, 1.0f);
  Rect bar{k.At(0.1f, 0.12f), k.At(0.9f, 0.2f)};
  k.p.Box(bar, k.C(palette::kWidget), 3 * k.u);
  k.p.Box({bar.min, {bar.min.x + bar.width() * f, bar.max.y}}, k.C(palette::kExperience), 3 * k.u);
  for (int i = 0; i < 3; ++i) {
    Vec2 c = k.At(0.25f + 0.25f * i, 0.6f);
    // The raised card changes every 1 / 0.8 = 1.25 seconds and goes round the three in turn. It
    // runs on its own clock, apart from the bar, which fills in 2.5 seconds.
    float lift = (static_cast<int>(t * 0.8f) % 3 == i) ? 6 * k.u : 0;
    k.p.Box(Rect::FromCenter(c - Vec2{0, lift}, {20 * k.u, 30 * k.u}), k.C(palette::kPanel), 3 * k.u);
    k.p.Disc(c - Vec2{0, lift + 5 * k.u}, 5 * k.u, k.C(palette::kAccent));
  }
}

// Serves two pictures. Six crystals, a sixth of the way apart in time, fly to the same box, each
// from its own starting point; `menu` changes the box's colour and adds a slowly turning player.
void DrawCrystals(const Sketch& k, float t, bool menu) {
  for (int i = 0; i < 6; ++i) {
    float f = std::fmod(t * 0.5f + i / 6.0f, 1.0f);
    Vec2 from = k.At(0.15f + 0.05f * i, 0.75f), to = k.At(0.8f, 0.3f);
    Vec2 at = from + (to - from) * f;
    k.p.Triangle(at + Vec2{0, -4 * k.u}, at + Vec2{3 * k.u, 0}, at + Vec2{-3 * k.u, 0}, k.C(palette::kCrystal));
  }
  Rect box = Rect::FromCenter(k.At(0.8f, 0.3f), {22 * k.u, 18 * k.u});
  k.p.Box(box, k.C(menu ? palette::kAccent : palette::kPanelBorder), 3 * k.u);
  if (menu) k.Player(k.At(0.2f, 0.35f), Vec2::FromAngleDeg(t * 40));
}

// A number without a case draws nothing, so a new picture needs its enum value and a case here.
void DrawPicture(const Sketch& k, int number, float t) {
  switch (number) {
    case kPictureMove:
      return DrawMove(k, t);
    case kPictureAim:
      return DrawAim(k, t);
    case kPictureDash:
      return DrawDash(k, t);
    case kPictureReload:
      return DrawReload(k, t);
    case kPictureTelegraph:
      return DrawTelegraph(k, t);
    case kPictureLevelUp:
      return DrawLevelUp(k, t);
    case kPictureRestShop:
      return DrawCrystals(k, t, false);
    case kPictureMenu:
      return DrawCrystals(k, t, true);
    default:
      return;
  }
}
}  // namespace

// The background is painted even for number 0, which leaves an empty frame rather than a hole in
// the window. The unit comes from the height, so the drawings scale with the rectangle.
void TutorialPicture::Paint(gui::Painter& p, const gui::PaintContext& c) {
  p.Box(c.rect, palette::kBackground.WithAlpha(c.alpha), 12 * c.scale);
  if (number == 0) return;
  Sketch k{p, c.rect, c.rect.height() / 100, c.alpha};
  // Discs near the edge may reach past the rectangle, so they are clipped to it. The drawing
  // functions return to this one in every case, which keeps the push and the pop paired.
  p.PushClip(c.rect);
  DrawPicture(k, number, t_);
  p.PopClip();
}

// ---- The manager.

void TutorialManager::Tune(Tuner& t) {
  t("elemantryTutorial", elemantryTutorial)("menuTutorial", menuTutorial)("restShopTutorial", restShopTutorial);
}

void TutorialManager::Awake() { ClaimInstance(this); }

void TutorialManager::Start() {
  // A copy that did not become the Instance stops here and neither asks for the texts nor wires
  // its buttons.
  if (Instance.get() != this) return;
  std::vector<std::string> keys;
  for (const auto* list : {&elemantryTutorial, &menuTutorial, &restShopTutorial})
    for (const TutorialAnime& page : *list) {
      keys.push_back(page.TutorialAnimeName);
      keys.push_back(page.TutorialAnimeDescription);
    }
  // All titles and texts of the three lists are asked for together at the start, not when a page
  // first shows.
  texts::Require(keys);
  Wire();
}

// Called from Start and from Show, whichever comes first, since a part may be started before Start
// has run. The flag matters: handlers added twice would make one click on Next go two pages on.
void TutorialManager::Wire() {
  if (wired_) return;
  wired_ = true;
  if (gui::Button* b = nextButton.get()) b->onClick.Add(this, [this] { OnClickNext(); });
  if (gui::Button* b = perviousButton.get()) b->onClick.Add(this, [this] { OnClickPervious(); });
  if (gui::Button* b = finishButton.get()) b->onClick.Add(this, [this] { OnClickFinish(); });
  if (gui::Button* b = autoAimSelectBtn.get()) b->onClick.Add(this, [this] { OnSelectAimType(true); });
  if (gui::Button* b = manualAimSelectBtn.get()) b->onClick.Add(this, [this] { OnSelectAimType(false); });
}

// Covers leaving with a page still up: the hold is dropped and the stored action does not run.
// Instance is cleared only by its owner, so the end of a second copy leaves the working one in
// place.
void TutorialManager::OnDestroy() {
  hold_.Drop();
  if (Instance.get() == this) Instance = nullptr;
}

const std::vector<TutorialAnime>* TutorialManager::Pages(const std::string& tutorial) const {
  if (tutorial == "elemantryTutorial") return &elemantryTutorial;
  if (tutorial == "menuTutorial") return &menuTutorial;
  if (tutorial == "restShopTutorial") return &restShopTutorial;
  return nullptr;
}

// An unknown name must not leave the caller waiting, so its action runs at once, with no window
// and no hold.
void TutorialManager::StartTutorials(const std::string& tutorial, Then then) {
  const std::vector<TutorialAnime>* pages = Pages(tutorial);
  if (!pages) {
    log::Warning("TutorialManager: no page list \"" + tutorial + "\"");
    if (then) then();
    return;
  }
  StartTutorials(*pages, std::move(then));
}

void TutorialManager::Show() {
  Wire();
  // The hold stops the game while the fade goes on, because the fade counts unscaled time. At
  // speed 3 it takes a third of a second from alpha 0, and the panel takes input only when it has
  // ended.
  hold_.Take();
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel.get(), 1, true, true);
}

// An empty list counts as finished: the action runs at once and tutorialsShown stays as it was.
// Otherwise the pages are copied, so the caller's list need not live on.
void TutorialManager::StartTutorials(const std::vector<TutorialAnime>& pages, Then then) {
  if (pages.empty()) {
    if (then) then();
    return;
  }
  ++tutorialsShown;
  currentAnimeFinishAction_ = std::move(then);
  currentTutorials_ = pages;
  currentTutorialIndex_ = 0;
  Show();
  if (GameObject* o = animationSection.get()) o->SetActive(true);
  if (GameObject* o = aimTypeSection.get()) o->SetActive(false);
  ShowPage();
}

void TutorialManager::ShowPage() {
  int last = static_cast<int>(currentTutorials_.size()) - 1;
  if (currentTutorialIndex_ < 0 || currentTutorialIndex_ > last) return;
  const TutorialAnime& page = currentTutorials_[currentTutorialIndex_];
  if (TutorialPicture* pic = picture.get()) pic->number = page.TutorialAnimeNumber;
  if (gui::Label* l = tutorialName.get()) l->text = texts::Get(page.TutorialAnimeName);
  if (gui::Label* l = tutorialDescription.get()) l->text = texts::Get(page.TutorialAnimeDescription);
  // On a list of one page both flags are true, and Finish is the only button left.
  bool first = currentTutorialIndex_ == 0, isLast = currentTutorialIndex_ == last;
  auto show = [](const Ref<gui::Button>& b, bool on) {
    if (gui::Button* button = b.get()) button->gameObject().SetActive(on);
  };
  show(perviousButton, !first);
  show(nextButton, !isLast);
  show(finishButton, isLast);
  // The key press goes on: Next, and Finish on the last page.
  if (gui::Button* focus = (isLast ? finishButton : nextButton).get()) gui::SetKeyFocus(scene().engine(), focus);
}

void TutorialManager::OnClickNext() {
  // The window stays up between Finish and FadePanel. The hold is already gone then, so a late
  // click changes nothing; the second test keeps the index on the last page.
  if (!hold_.held() || currentTutorialIndex_ + 1 >= static_cast<int>(currentTutorials_.size())) return;
  ++currentTutorialIndex_;
  ShowPage();
}

void TutorialManager::OnClickPervious() {
  if (!hold_.held() || currentTutorialIndex_ <= 0) return;
  --currentTutorialIndex_;
  ShowPage();
}

// The time goes back, then the action runs (it may start the next part here).
void TutorialManager::Finish(Then& action) {
  // The action is moved out and its member emptied before it runs. It may start a new part, which
  // stores its own action in the same member; clearing afterwards would wipe that one out.
  Then then = std::move(action);
  action = nullptr;
  hold_.Release();
  if (then) then();
}

void TutorialManager::OnClickFinish() {
  // A second click finds no hold and no action, so an action runs once for the part it was given
  // to.
  if (!hold_.held() || !currentAnimeFinishAction_) return;
  // Number 0 blanks the picture and also sets its clock back, so the next list starts its first
  // drawing from time 0.
  if (TutorialPicture* pic = picture.get()) pic->number = 0;
  Finish(currentAnimeFinishAction_);
}

// Input goes off with the first step; at alpha 0 the panel is made inactive.
void TutorialManager::FadePanel() {
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel.get(), 0, false, true);
}

void TutorialManager::StartAimTypeSection(Then then) {
  currentAimTypeFinishAction_ = std::move(then);
  Show();
  if (GameObject* o = animationSection.get()) o->SetActive(false);
  if (GameObject* o = aimTypeSection.get()) o->SetActive(true);
  // The key press keeps the setting the player has.
  bool autoNow = PlayerPrefs::GetInt(prefs::kAutoAimActivation) == 1;
  if (gui::Button* focus = (autoNow ? autoAimSelectBtn : manualAimSelectBtn).get())
    gui::SetKeyFocus(scene().engine(), focus);
}

void TutorialManager::OnSelectAimType(bool autoAim) {
  if (!hold_.held() || !currentAimTypeFinishAction_) return;
  // Neither SetAimingMod nor Initialize is handed the choice, so the preference has to be stored
  // before them. The player and the options are each skipped when the scene has none.
  PlayerPrefs::SetInt(prefs::kAutoAimActivation, autoAim ? 1 : 0);
  if (Player* player = scene().FindObjectOfType<Player>(true)) player->SetAimingMod();
  if (Options* options = scene().FindObjectOfType<Options>(true)) options->Initialize();
  Finish(currentAimTypeFinishAction_);
}

}  // namespace rf

// ---- The window and the game's page lists.

namespace rf {
namespace {
// Makes both keys of a page from its list and its name: "elementary" and "dash" give
// "tutorial.elementary.dash.title" and "tutorial.elementary.dash.text". Renaming an entry
// therefore means renaming its texts too.
std::vector<TutorialAnime> PageList(const char* prefix, std::initializer_list<std::pair<const char*, int>> pages) {
  std::vector<TutorialAnime> out;
  for (auto [name, number] : pages) {
    std::string key = std::string("tutorial.") + prefix + "." + name;
    out.push_back({number, key + ".title", key + ".text"});
  }
  return out;
}

gui::Button* AddWindowButton(GameObject* parent, const char* name, const char* label, gui::Place place) {
  gui::Button* b = gui::AddButton(parent, name, label, place);
  b->cornerRadius = 14;
  return b;
}
}  // namespace

void BuildTutorialManager(GameObject& root) {
  using namespace gui;
  root.AddComponent<Canvas>()->sortingOrder = 55;
  auto* tm = root.AddComponent<TutorialManager>();
  tm->elemantryTutorial = PageList("elementary", {{"move", kPictureMove},
                                                  {"aim", kPictureAim},
                                                  {"dash", kPictureDash},
                                                  {"reload", kPictureReload},
                                                  {"telegraph", kPictureTelegraph},
                                                  {"level_up", kPictureLevelUp}});
  tm->menuTutorial = PageList("menu", {{"guns", kPictureMenu}, {"chapters", kPictureMove}});
  tm->restShopTutorial = PageList("rest_shop", {{"spend", kPictureRestShop}, {"bank", kPictureRestShop}});

  GameObject* panel = AddPanel(&root, "Tutorial Panel", {Anchor::Center, {0, 0}, {760, 560}});
  // Show fades from the alpha it finds, so the first opening needs a panel that starts at 0.
  panel->GetComponent<CanvasGroup>()->alpha = 0;
  auto* scope = panel->AddComponent<FocusScope>();
  scope->defaultSelected = "Next Button";
  scope->priority = 35;

  GameObject* pages = AddNode(panel, "Animation Section", {Anchor::Stretch, {0, 0}, {0, 0}});
  GameObject* pic = AddNode(pages, "Picture", {Anchor::Top, {0, 24}, {560, 260}});
  tm->picture = pic->AddComponent<TutorialPicture>();
  tm->tutorialName = AddLabel(pages, "Tutorial Name", "", {Anchor::Top, {0, 298}, {700, 40}}, 30);
  tm->tutorialName->bold = true;
  tm->tutorialDescription = AddLabel(pages, "Tutorial Description", "", {Anchor::Top, {0, 342}, {680, 110}}, 22);
  tm->tutorialDescription->wrap = true;
  tm->tutorialDescription->color = palette::kTextDim;
  tm->perviousButton = AddWindowButton(pages, "Pervious Button", texts::Get("ui.previous").c_str(),
                                       {Anchor::BottomLeft, {24, -24}, {200, 56}});
  tm->nextButton = AddWindowButton(pages, "Next Button", texts::Get("ui.next").c_str(),
                                   {Anchor::BottomRight, {-24, -24}, {200, 56}});
  // Finish has the same place as Next. ShowPage shows one of the two at a time, so the player can
  // click through all the pages without moving the pointer.
  tm->finishButton = AddWindowButton(pages, "Finish Button", texts::Get("ui.finish").c_str(),
                                     {Anchor::BottomRight, {-24, -24}, {200, 56}});

  GameObject* aim = AddNode(panel, "Aim Type Section", {Anchor::Stretch, {0, 0}, {0, 0}});
  AddLabel(aim, "Aim Title", texts::Get("tutorial.aim.title"), {Anchor::Top, {0, 40}, {700, 44}}, 30)->bold = true;
  auto* hint = AddLabel(aim, "Aim Hint", texts::Get("tutorial.aim.text"), {Anchor::Top, {0, 96}, {700, 30}}, 20);
  hint->color = palette::kTextDim;
  tm->autoAimSelectBtn = AddWindowButton(aim, "Auto Aim Button", texts::Get("tutorial.aim.auto").c_str(),
                                         {Anchor::Center, {-150, 40}, {260, 90}});
  tm->manualAimSelectBtn = AddWindowButton(aim, "Manual Aim Button", texts::Get("tutorial.aim.manual").c_str(),
                                           {Anchor::Center, {150, 40}, {260, 90}});
  // Both start inactive: Show activates the panel, and the two start functions choose which
  // section is seen.
  aim->SetActive(false);
  panel->SetActive(false);
  tm->panel = panel;
  tm->animationSection = pages;
  tm->aimTypeSection = aim;
}

}  // namespace rf
