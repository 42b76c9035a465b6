/*
 * Builds the banner canvas, wires each banner component to its widgets, and supplies the hide and
 * fade-out steps for banner panels.
 */
#include "run/stage_banners.h"

#include <string>
#include <vector>

#include "platform/content_value.h"
#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/widget_finder.h"
#include "run/boss_banner.h"
#include "run/stage_bonus_notification.h"
#include "run/start_wave_notification.h"

namespace rf {

void HideBanner(gui::CanvasGroup* panel) {
  if (!panel) return;
  panel->alpha = 0;
  panel->gameObject().SetActive(false);
}

// Takes a Ref and looks it up again each frame, since the panel can be destroyed while the
// sequence waits.
Sequence FadeOutBanner(Ref<gui::CanvasGroup> panel, float seconds) {
  // Over 2 seconds with half-second frames the alpha shows 1, 0.75, 0.5 and 0.25. The loop ends
  // before drawing 0, so HideBanner sets it. A stopped game clock holds the fade.
  for (float t = 1; t > 0; t -= Time::deltaTime() / seconds) {
    if (gui::CanvasGroup* p = panel.get()) p->alpha = t;
    co_await NextFrame();
  }
  HideBanner(panel.get());
}

GameObject* BuildStageBanners(Scene& scene) {
  const Template& banners = Templates::Get("Stage Banners");
  GameObject* canvas = Templates::Instantiate(banners, {0, 0}, 0, nullptr, &scene);
  canvas->SetShowOnly(true);
  // The finder collects misses instead of stopping at the first, so one error can name them all.
  WidgetFinder find(*canvas, banners.name);
  if (auto* wave = find.OnRoot<StartWaveNotification>()) {
    auto& w = wave->widgets;
    w.panel = find.Widget<gui::CanvasGroup>("children", "Stage Banner");
    w.textsParent = find.Widget<gui::RectTransform>("children", "Stage Banner/Numbers");
    w.previousWaveText = find.Widget<gui::Label>("children", "Stage Banner/Numbers/Previous Stage");
    w.currentWaveText = find.Widget<gui::Label>("children", "Stage Banner/Numbers/Current Stage");
  }
  if (auto* bonus = find.OnRoot<StageBonusNotification>()) {
    auto& w = bonus->widgets;
    w.group = find.Widget<gui::CanvasGroup>("children", "Bonus Banner");
    w.bonusCountText = find.Widget<gui::Label>("children", "Bonus Banner/Bonus Count");
  }
  if (auto* boss = find.OnRoot<BossBanner>()) {
    auto& w = boss->widgets;
    w.panel = find.Widget<gui::CanvasGroup>("children", "Boss Banner");
    w.frame = find.Widget<gui::RectTransform>("children", "Boss Banner");
    w.nameText = find.Widget<gui::Label>("children", "Boss Banner/Boss Name");
  }
  if (!find.ok()) {
    // The canvas is already in the scene, so it is destroyed before the throw; otherwise a
    // half-wired one would stay behind.
    Destroy(canvas);
    find.ThrowIfMissing();
  }
  return canvas;
}

}  // namespace rf
