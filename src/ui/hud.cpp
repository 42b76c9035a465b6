/*
 * Makes the HUD canvas, connects its Presentor to the widgets below it and refuses a template that
 * does not fit. BuildHud passes one WidgetFinder through Wire and CheckReloadWidth, which record
 * problems there instead of stopping at the first. Only after both have run does BuildHud decide:
 * with a problem on record the canvas is destroyed and the error thrown, otherwise the card panel
 * is added.
 */
#include "ui/hud.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/gui_builder.h"
#include "platform/templates.h"
#include "platform/widget_finder.h"
#include "ui/card_panel.h"
#include "ui/presentor.h"
#include "weapons/gun_icon.h"

namespace rf {

namespace {
// The objects and widgets the Presentor mirrors to, by their paths below the canvas.
void Wire(WidgetFinder& find, Presentor::Widgets& w) {
  w.glowScreen = find.Widget<gui::Image>("children", "Glow Screen");
  w.HpParent = find.Object("children", "HpParent");
  w.dashSlider = find.Widget<gui::Slider>("children", "Dash Slider");
  w.infinityWarGroup = find.Object("children", "Infinity War");
  w.scoreText = find.Widget<gui::Label>("children", "Infinity War/Score");
  w.heatSlider = find.Widget<gui::Slider>("children", "Infinity War/Heat Slider");
  w.heatlvlText = find.Widget<gui::Label>("children", "Infinity War/Heat Level");
  w.ComboText = find.Widget<gui::Label>("children", "Infinity War/Combo");
  w.levelSliderText = find.Widget<gui::Label>("children", "Level");
  w.levelSlider = find.Widget<gui::Slider>("children", "Level Slider");
  w.bossGroup = find.Object("children", "Boss");
  w.bossSlider = find.Widget<gui::Slider>("children", "Boss/Boss Slider");
  w.bossCaption = find.Widget<gui::Label>("children", "Boss/Boss Caption");
  w.crystalNumberText = find.Widget<gui::Label>("children", "Crystals");
  w.safeCrystalText = find.Widget<gui::Label>("children", "Banked Crystals");
  w.leftStageTimeText = find.Widget<gui::Label>("children", "Stage Time");
  // The icon sits on the object called "Gun Name", which must carry a GunIconView; a label there
  // does not serve.
  w.currentGunIcon = find.Widget<GunIconView>("children", "Gun/Gun Name");
  w.currentGunLevelText = find.Widget<gui::Label>("children", "Gun/Gun Level");
  w.magazineSlider = find.Widget<gui::Slider>("children", "Magazine Slider");
  w.magazineSizeText = find.Widget<gui::Label>("children", "Magazine");
  w.reloadSlider = find.Widget<gui::Slider>("children", "Reload Slider");
  w.overLoadZoneImage = find.Widget<gui::Image>("children", "Reload Slider/OverLoad Zone");
  // The same object as overLoadZoneImage, held a second time as a plain object; renaming it in the
  // template means changing both paths.
  w.overLoadZone = find.Object("children", "Reload Slider/OverLoad Zone");
  w.overLoadAlert = find.Object("children", "Reload Slider/OverLoad Alert");
}

std::string Number(float v) {
  // 32 characters are ample for the shortest form of any float, so the result code needs no check.
  // to_chars writes no terminator, hence the length taken from res.ptr.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest form: "260", "12.5"
  return std::string(buf, res.ptr);
}

// The active-reload zone is laid out on reloadSliderWidth: the bar must be that wide.
void CheckReloadWidth(WidgetFinder& find, const Presentor& hud) {
  gui::Slider* reload = hud.widgets.reloadSlider.get();
  auto* rt = reload ? reload->GetComponent<gui::RectTransform>() : nullptr;
  // With different left and right anchors sizeDelta.x is relative to the parent's width, not a
  // width itself, so a stretched bar is not compared. The comparison is exact: 260 against 260.5
  // is a problem.
  if (!rt || rt->anchorMin.x != rt->anchorMax.x || rt->sizeDelta.x == hud.reloadSliderWidth) return;
  find.Problem("children: \"Reload Slider\": RectTransform.sizeDelta is " + Number(rt->sizeDelta.x) +
               " wide, but the Presentor's reloadSliderWidth is " + Number(hud.reloadSliderWidth) +
               " (they must be equal)");
}
}  // namespace

Presentor* BuildHud(Scene& scene) {
  const Template& hudTemplate = Templates::Get("HUD");
  GameObject* canvas = Templates::Instantiate(hudTemplate, {0, 0}, 0, nullptr, &scene);
  WidgetFinder find(*canvas, hudTemplate.name);
  auto* hud = canvas->GetComponent<Presentor>();
  if (!hud) {
    // Without a Presentor there is nowhere to store the widgets, so this is then the only problem
    // reported.
    find.Problem("components: the canvas has no Presentor");
  } else {
    Wire(find, hud->widgets);
    CheckReloadWidth(find, *hud);
  }
  if (!find.ok()) {
    // Destroyed before the throw, since nothing after it runs and a half-wired canvas would stay
    // in the scene.
    Destroy(canvas);
    find.ThrowIfMissing();
  }
  BuildUpgradeCardPanel(canvas);
  return hud;
}

}  // namespace rf
