#include "ui/hud.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/gui_builder.h"
#include "platform/templates.h"
#include "ui/card_panel.h"
#include "ui/presentor.h"

namespace rf {

namespace {
// Finds the objects and widgets the Presentor mirrors to, by their paths of
// names under the canvas, noting each one that is missing or is not the
// widget it should be.
struct Wiring {
  GameObject& root;
  std::string where;
  std::vector<std::string> problems;

  GameObject* Object(const char* path) {
    GameObject* o = root.Find(path);
    if (!o) problems.push_back(where + ": children: no object \"" + path + "\" (the HUD shows a value there)");
    return o;
  }
  template <class W>
  W* Widget(const char* path) {
    GameObject* o = Object(path);
    if (!o) return nullptr;
    W* w = o->GetComponent<W>();
    if (!w) problems.push_back(where + ": children: \"" + path + "\" has no " + std::string(W::kTypeName));
    return w;
  }
};

void Wire(Wiring& find, Presentor::Widgets& w) {
  w.glowScreen = find.Widget<gui::Image>("Glow Screen");
  w.HpParent = find.Object("HpParent");
  w.dashSlider = find.Widget<gui::Slider>("Dash Slider");
  w.infinityWarGroup = find.Object("Infinity War");
  w.scoreText = find.Widget<gui::Label>("Infinity War/Score");
  w.heatSlider = find.Widget<gui::Slider>("Infinity War/Heat Slider");
  w.heatlvlText = find.Widget<gui::Label>("Infinity War/Heat Level");
  w.ComboText = find.Widget<gui::Label>("Infinity War/Combo");
  w.levelSliderText = find.Widget<gui::Label>("Level");
  w.levelSlider = find.Widget<gui::Slider>("Level Slider");
  w.bossGroup = find.Object("Boss");
  w.bossSlider = find.Widget<gui::Slider>("Boss/Boss Slider");
  w.crystalNumberText = find.Widget<gui::Label>("Crystals");
  w.safeCrystalText = find.Widget<gui::Label>("Banked Crystals");
  w.leftStageTimeText = find.Widget<gui::Label>("Stage Time");
  w.currentGunIcon = find.Widget<gui::Label>("Gun/Gun Name");
  w.currentGunLevelText = find.Widget<gui::Label>("Gun/Gun Level");
  w.magazineSlider = find.Widget<gui::Slider>("Magazine Slider");
  w.magazineSizeText = find.Widget<gui::Label>("Magazine");
  w.reloadSlider = find.Widget<gui::Slider>("Reload Slider");
  w.overLoadZoneImage = find.Widget<gui::Image>("Reload Slider/OverLoad Zone");
  w.overLoadZone = find.Object("Reload Slider/OverLoad Zone");
  w.overLoadAlert = find.Object("Reload Slider/OverLoad Alert");
}

std::string Number(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest form: "260", "12.5"
  return std::string(buf, res.ptr);
}

// The active-reload zone is laid out on reloadSliderWidth: the bar must be that wide.
void CheckReloadWidth(Wiring& find, const Presentor& hud) {
  gui::Slider* reload = hud.widgets.reloadSlider.get();
  auto* rt = reload ? reload->GetComponent<gui::RectTransform>() : nullptr;
  if (!rt || rt->anchorMin.x != rt->anchorMax.x || rt->sizeDelta.x == hud.reloadSliderWidth) return;
  find.problems.push_back(find.where + ": children: \"Reload Slider\": RectTransform.sizeDelta is " +
                          Number(rt->sizeDelta.x) + " wide, but the Presentor's reloadSliderWidth is " +
                          Number(hud.reloadSliderWidth) + " (they must be equal)");
}
}  // namespace

Presentor* BuildHud(Scene& scene) {
  const Template& hudTemplate = Templates::Get("HUD");
  GameObject* canvas = Templates::Instantiate(hudTemplate, {0, 0}, 0, nullptr, &scene);
  Wiring find{*canvas, hudTemplate.where.empty() ? hudTemplate.name : hudTemplate.where, {}};
  auto* hud = canvas->GetComponent<Presentor>();
  if (!hud) {
    find.problems.push_back(find.where + ": components: the canvas has no Presentor");
  } else {
    Wire(find, hud->widgets);
    CheckReloadWidth(find, *hud);
  }
  if (!find.problems.empty()) {
    Destroy(canvas);
    std::string message;
    for (auto& p : find.problems) message += (message.empty() ? "" : "\n") + p;
    throw ContentError(message);
  }
  BuildUpgradeCardPanel(canvas);
  return hud;
}

}  // namespace rf
