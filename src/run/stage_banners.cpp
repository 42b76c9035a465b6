#include "run/stage_banners.h"

#include <string>
#include <vector>

#include "platform/content_value.h"
#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/templates.h"
#include "run/stage_bonus_notification.h"
#include "run/start_wave_notification.h"

namespace rf {

namespace {
// Finds widgets by their paths of names under the canvas, noting each one
// that is missing or is not the widget it should be.
struct Wiring {
  GameObject& root;
  std::string where;
  std::vector<std::string> problems;

  template <class W>
  Ref<W> Widget(const char* path, const char* shows) {
    GameObject* o = root.Find(path);
    if (!o) {
      problems.push_back(where + ": children: no object \"" + path + "\" (" + shows + ")");
      return {};
    }
    W* w = o->GetComponent<W>();
    if (!w) problems.push_back(where + ": children: \"" + path + "\" has no " + std::string(W::kTypeName));
    return Ref<W>(w);
  }
  template <class C>
  C* Part() {
    C* c = root.GetComponent<C>();
    if (!c) problems.push_back(where + ": components: the canvas has no " + std::string(C::kTypeName));
    return c;
  }
};
}  // namespace

GameObject* BuildStageBanners(Scene& scene) {
  const Template& banners = Templates::Get("Stage Banners");
  GameObject* canvas = Templates::Instantiate(banners, {0, 0}, 0, nullptr, &scene);
  canvas->SetShowOnly(true);
  Wiring find{*canvas, banners.where.empty() ? banners.name : banners.where, {}};
  if (auto* wave = find.Part<StartWaveNotification>()) {
    auto& w = wave->widgets;
    w.panel = find.Widget<gui::CanvasGroup>("Stage Banner", "the new stage's banner");
    w.textsParent = find.Widget<gui::RectTransform>("Stage Banner/Numbers", "the sliding stage numbers");
    w.previousWaveText = find.Widget<gui::Label>("Stage Banner/Numbers/Previous Stage", "the finished stage");
    w.currentWaveText = find.Widget<gui::Label>("Stage Banner/Numbers/Current Stage", "the new stage");
  }
  if (auto* bonus = find.Part<StageBonusNotification>()) {
    auto& w = bonus->widgets;
    w.group = find.Widget<gui::CanvasGroup>("Bonus Banner", "the flower bonus banner");
    w.bonusCountText = find.Widget<gui::Label>("Bonus Banner/Bonus Count", "the flowers granted");
  }
  if (!find.problems.empty()) {
    Destroy(canvas);
    std::string message;
    for (auto& p : find.problems) message += (message.empty() ? "" : "\n") + p;
    throw ContentError(message);
  }
  return canvas;
}

}  // namespace rf
