/*
 * Builds the menu scene and animates its ember backdrop. Awake fills the ember list, Update moves
 * the embers on unscaled time, and Paint draws them from the same list without changing it. Embers
 * keep positions as fractions of the widget's rectangle, so they fit any screen size.
 * BuildMenuScene assembles the canvases and the screen templates, while RegisterMenu makes the
 * scene known to the engine and adds the talent levels to the summary.
 */
#include "app/menu_scene.h"

#include <cmath>

#include "app/game.h"
#include "common/palette.h"
#include "common/shop_manager.h"
#include "meta/talents.h"
#include "platform/animator.h"
#include "platform/gui_builder.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "ui/dialogue_manager.h"
#include "ui/register_menu.h"
#include "ui/tutorial_manager.h"
#include "ui/ui_effects.h"

namespace rf::app {

// The lower bound of `count` matters: Awake casts it to an unsigned size, where a negative number
// would become huge.
void MenuBackdrop::Tune(Tuner& t) {
  t("count", count, Range{0, 1000})("riseSpeed", riseSpeed, Range{0, 10})("rushFactor", rushFactor, Range{1, 100});
}

void MenuBackdrop::Awake() {
  gui::Widget::Awake();
  raycastTarget = false;
  // `count` is read only here, so changing it later neither adds nor removes embers.
  embers_.resize(static_cast<size_t>(count));
  for (Ember& e : embers_) Respawn(e, true);
  // Nothing sets the factor back, so the rush lasts as long as this backdrop does.
  BindOperation("Rush", [this] { speedFactor_ = rushFactor; });
}

// `anywhere` spreads the first embers over the whole height; later ones start at 1.05, just below
// the lower edge, since y grows downwards.
void MenuBackdrop::Respawn(Ember& e, bool anywhere) {
  e.at.x = ShowRandom::Range(0.0f, 1.0f);
  e.at.y = anywhere ? ShowRandom::Range(0.0f, 1.0f) : 1.05f;
  e.size = ShowRandom::Range(1.5f, 4.5f);
  // With the default riseSpeed of 0.03 this gives 0.015 to 0.045 heights per second, so the way
  // from 1.05 to -0.05 takes about 24 to 73 seconds, or 3 to 9 during the rush.
  e.speed = riseSpeed * ShowRandom::Range(0.5f, 1.5f);
  // A random start over nearly a full turn keeps the embers from swaying and glowing in step.
  e.phase = ShowRandom::Range(0.0f, 6.283f);
}

void MenuBackdrop::Update() {
  float dt = Time::unscaledDeltaTime();
  for (Ember& e : embers_) {
    e.at.y -= e.speed * speedFactor_ * dt;
    e.phase += dt;
    // The margin above the edge lets an ember leave the view before it jumps back to the bottom.
    if (e.at.y < -0.05f) Respawn(e, false);
  }
}

void MenuBackdrop::Paint(gui::Painter& p, const gui::PaintContext& c) {
  // Painted first, as it fills the whole rectangle and would cover the embers.
  p.Box(c.rect, palette::kBackground.WithAlpha(c.alpha), 0);
  Vec2 size = c.rect.size();
  for (const Ember& e : embers_) {
    // The sway is added only while painting, so `at.x` never drifts. It reaches 1.2% of the width
    // either way, about 15 pixels at 1280.
    float sway = std::sin(e.phase * 0.7f) * 0.012f;
    Vec2 at{c.rect.min.x + (e.at.x + sway) * size.x, c.rect.min.y + e.at.y * size.y};
    // Swings between 0.10 and 0.60, so the core's alpha below runs from 0.40 to 0.90 and the
    // halo's stays under 0.11, before the widget's own alpha.
    float glow = 0.35f + 0.25f * std::sin(e.phase * 2.1f);
    float r = e.size * c.scale;
    p.Disc(at, r * 2.4f, palette::kEnemyAlt.WithAlpha(glow * 0.18f * c.alpha));
    p.Disc(at, r, palette::kCrystal.WithAlpha((glow + 0.3f) * c.alpha));
  }
}

void BuildMenuScene(Scene& s) {
  // The audio player, kept across scenes (a second copy goes at once).
  Templates::Instantiate("Audio Manager", {0, 0}, 0, nullptr, &s);

  GameObject* backdrop = gui::MakeCanvas(s, "Menu Backdrop", {1280, 720}, -10);
  GameObject* embers = gui::AddNode(backdrop, "Embers", {gui::Anchor::Stretch, {0, 0}, {0, 0}});
  embers->AddComponent<MenuBackdrop>();
  auto* animator = embers->AddComponent<Animator>();
  // Matches Update, which also runs on unscaled time.
  animator->unscaledTime = true;
  animator->SetController("Menu Backdrop");

  // Panel switches, with a black screen between when asked for.
  GameObject* top = gui::MakeCanvas(s, "Transition Canvas", {1280, 720}, 100);
  gui::Image* black = gui::AddImage(top, "Black Screen", {gui::Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 1});
  black->cornerRadius = 0;
  black->raycastTarget = false;
  black->gameObject().SetActive(false);
  auto* transition = s.CreateObject("PanelTransition")->AddComponent<PanelTransition>();
  // The same string as the image node's name above; change both together.
  transition->blackScreen = "Black Screen";

  Templates::Instantiate("Start Menu", {0, 0}, 0, nullptr, &s);
  Templates::Instantiate("Options", {0, 0}, 0, nullptr, &s);
  Templates::Instantiate("Gun Shop", {0, 0}, 0, nullptr, &s);
  Templates::Instantiate("Talents", {0, 0}, 0, nullptr, &s);
  Templates::Instantiate("Collection", {0, 0}, 0, nullptr, &s);
  Templates::Instantiate("Free Crystals", {0, 0}, 0, nullptr, &s);
  BuildLeaderboardScreens(s);
  // The menu's tutorial pages (and a dialogue box for what the menu may say).
  Templates::Instantiate(TutorialManager::kTemplate, {0, 0}, 0, nullptr, &s);
  Templates::Instantiate(DialogueManager::kTemplate, {0, 0}, 0, nullptr, &s);
}

// The component and the scene are registered on each call, the summary field only once per
// process.
void RegisterMenu(Engine& engine) {
  Components::Register<MenuBackdrop>();
  engine.RegisterScene("Menu", [](Scene& s) { BuildMenuScene(s); });
  static bool fieldsAdded = false;
  if (fieldsAdded) return;
  fieldsAdded = true;
  // The talent levels bought, by talent, reported from any scene.
  AddSummaryField([](Engine&, Content::Value& j) {
    Content::Value owned = Content::Value::MakeObject();
    const ShopManager& shop = ShopManager::Instance();
    // A record whose name has no registered kind is left out of the summary.
    for (const Talent& record : shop.TalentRecords)
      if (TalentKind* kind = TalentKinds::Instance().Get(record.name)) owned[record.name] = kind->LevelsBought();
    j["talents"] = std::move(owned);
  });
}

}  // namespace rf::app
