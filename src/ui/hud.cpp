#include "ui/hud.h"

#include "common/palette.h"
#include "platform/gui_builder.h"
#include "ui/card_panel.h"
#include "ui/presentor.h"

namespace rf {

namespace {
gui::Slider* Bar(GameObject* parent, const std::string& name, const gui::Place& place, Color fill) {
  auto* s = gui::AddSlider(parent, name, place, 0, 1, 1);
  s->interactable = false;
  s->showHandle = false;
  s->raycastTarget = false;
  s->fillColor = fill;
  s->backgroundColor = palette::kWidget.WithAlpha(0.85f);
  return s;
}
gui::Label* Text(GameObject* parent, const std::string& name, const std::string& text, const gui::Place& place,
                 float size, gui::Align align, Color color = palette::kText, bool bold = false) {
  auto* l = gui::AddLabel(parent, name, text, place, size, align);
  l->color = color;
  l->bold = bold;
  l->shadow = true;
  return l;
}
}  // namespace

Presentor* BuildHud(Scene& scene) {
  using namespace gui;
  GameObject* canvas = MakeCanvas(scene, "HUD", {1280, 720}, 10);
  auto* hud = canvas->AddComponent<Presentor>();
  Presentor::Widgets& w = hud->widgets;

  // Low-health warning, behind everything else.
  auto* glow = AddImage(canvas, "Glow Screen", {Anchor::Stretch, {}, {0, 0}}, palette::kDanger.WithAlpha(0.16f));
  glow->raycastTarget = false;
  glow->cornerRadius = 0;
  glow->outlineColor = palette::kDanger.WithAlpha(0.55f);
  glow->outlineWidth = 18;
  glow->gameObject().SetActive(false);
  w.glowScreen = glow;

  // Top left: health and dash.
  GameObject* hp = AddNode(canvas, "HpParent", {Anchor::TopLeft, {24, 20}, {300, 26}});
  auto* hpRow = hp->AddComponent<HorizontalLayoutGroup>();
  hpRow->spacing = 6;
  hpRow->childAlignment = Align::Left;
  w.HpParent = hp;
  w.dashSlider = Bar(canvas, "Dash Slider", {Anchor::TopLeft, {24, 54}, {180, 8}}, palette::kAccent);

  // Endless mode: score, heat and combo.
  GameObject* endless = AddNode(canvas, "Infinity War", {Anchor::TopLeft, {24, 74}, {260, 80}});
  w.scoreText =
      Text(endless, "Score", "0", {Anchor::TopLeft, {0, 0}, {260, 32}}, 28, Align::Left, palette::kText, true);
  w.heatSlider = Bar(endless, "Heat Slider", {Anchor::TopLeft, {0, 40}, {180, 10}}, palette::kEnemyAlt);
  w.heatlvlText = Text(endless, "Heat Level", "0", {Anchor::TopLeft, {190, 32}, {30, 26}}, 18, Align::Left,
                       palette::kEnemyAlt, true);
  w.ComboText = Text(endless, "Combo", "1", {Anchor::TopLeft, {0, 56}, {120, 24}}, 18, Align::Left, palette::kCrystal);
  endless->SetActive(false);
  w.infinityWarGroup = endless;

  // Top centre: level and experience, boss health.
  Text(canvas, "Level Caption", "LV", {Anchor::Top, {-262, 12}, {40, 26}}, 16, Align::Right, palette::kTextDim, true);
  w.levelSliderText =
      Text(canvas, "Level", "0", {Anchor::Top, {-218, 10}, {36, 30}}, 24, Align::Left, palette::kExperience, true);
  w.levelSlider = Bar(canvas, "Level Slider", {Anchor::Top, {0, 20}, {400, 10}}, palette::kExperience);
  GameObject* boss = AddNode(canvas, "Boss", {Anchor::Top, {0, 44}, {520, 34}});
  Text(boss, "Boss Caption", "BOSS", {Anchor::Top, {0, 0}, {200, 16}}, 14, Align::Center, palette::kBoss, true);
  w.bossSlider = Bar(boss, "Boss Slider", {Anchor::Top, {0, 18}, {520, 14}}, palette::kBoss);
  boss->SetActive(false);
  w.bossGroup = boss;

  // Top right: crystals, stage time, gun and magazine.
  auto* crystal = AddImage(canvas, "Crystal Icon", {Anchor::TopRight, {-130, 22}, {20, 20}}, palette::kCrystal);
  crystal->shape = ImageShape::Circle;
  crystal->raycastTarget = false;
  w.crystalNumberText =
      Text(canvas, "Crystals", "0", {Anchor::TopRight, {-24, 16}, {98, 32}}, 26, Align::Left, palette::kCrystal, true);
  w.safeCrystalText = Text(canvas, "Banked Crystals", "0", {Anchor::TopRight, {-24, 46}, {140, 20}}, 14, Align::Right,
                           palette::kTextDim);
  w.leftStageTimeText = Text(canvas, "Stage Time", "0 : 0", {Anchor::TopRight, {-24, 68}, {140, 30}}, 24, Align::Right);
  auto* gunBox = AddImage(canvas, "Gun", {Anchor::TopRight, {-24, 104}, {150, 40}}, palette::kPanel);
  gunBox->outlineColor = palette::kPanelBorder;
  gunBox->outlineWidth = 1.5f;
  gunBox->raycastTarget = false;
  w.currentGunIcon = Text(&gunBox->gameObject(), "Gun Name", "", {Anchor::Left, {10, 0}, {100, 30}}, 18, Align::Left,
                          palette::kText, true);
  w.currentGunLevelText = Text(&gunBox->gameObject(), "Gun Level", "0", {Anchor::Right, {-10, 0}, {40, 30}}, 18,
                               Align::Right, palette::kAccent, true);
  w.magazineSlider = Bar(canvas, "Magazine Slider", {Anchor::TopRight, {-24, 152}, {110, 8}}, palette::kShot);
  w.magazineSizeText =
      Text(canvas, "Magazine", "0", {Anchor::TopRight, {-140, 144}, {30, 24}}, 18, Align::Right, palette::kShot, true);

  // Low centre: reload and its active-reload zone.
  auto* reload =
      Bar(canvas, "Reload Slider", {Anchor::Bottom, {0, -170}, {hud->reloadSliderWidth, 12}}, palette::kTextDim);
  w.reloadSlider = reload;
  GameObject* zone = AddNode(&reload->gameObject(), "OverLoad Zone", {Anchor::Stretch, {}, {0, 4}});
  auto* zoneImage = zone->AddComponent<Image>();
  zoneImage->raycastTarget = false;
  zoneImage->cornerRadius = 3;
  zoneImage->color = hud->overLoadZoneNormalColor.WithAlpha(0.8f);
  w.overLoadZone = zone;
  w.overLoadZoneImage = zoneImage;
  auto* alert = Text(&reload->gameObject(), "OverLoad Alert", "RELOAD!", {Anchor::Top, {0, -30}, {200, 26}}, 20,
                     Align::Center, hud->overLoadZoneNormalColor, true);
  w.overLoadAlert = &alert->gameObject();

  BuildUpgradeCardPanel(canvas);
  return hud;
}

}  // namespace rf
