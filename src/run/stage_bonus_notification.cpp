/*
 * Shows a flower count on a banner: BonusSet writes the number, activates the group and starts
 * Fade, which drives the group's alpha up, holds it, drives it down and deactivates the group.
 */
#include "run/stage_bonus_notification.h"

#include <string>

#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/stage_banners.h"

namespace rf {

void StageBonusNotification::Tune(Tuner& t) {
  t("activatitionDuration", activatitionDuration, Range{0, 60})("fadeSpeed", fadeSpeed, Range{0.001, 1000});
}

void StageBonusNotification::Start() {
  if (running()) return;  // a bonus came before its first frame
  HideBanner(widgets.group.get());
}

void StageBonusNotification::BonusSet(int flowers) {
  if (gui::Label* l = widgets.bonusCountText.get()) l->text = std::to_string(flowers);
  if (gui::CanvasGroup* g = widgets.group.get()) g->gameObject().SetActive(true);
  StartSequence("Fade", Fade());
}

Sequence StageBonusNotification::Fade() {
  auto alpha = [this](float a) {
    if (gui::CanvasGroup* g = widgets.group.get()) g->alpha = Clamp01(a);
  };
  float t = 0;
  while (t < 1) {
    alpha(t);
    // At the default fadeSpeed of 3 the fade takes about a third of a second.
    t += Time::deltaTime() * fadeSpeed;
    co_await NextFrame();
  }
  // The loop ends once t reaches 1 without drawing that value, so full alpha is set here.
  alpha(1);
  t = 1;
  co_await WaitSeconds{activatitionDuration};
  while (t > 0) {
    alpha(t);
    t -= Time::deltaTime() * fadeSpeed;
    co_await NextFrame();
  }
  alpha(0);
  if (gui::CanvasGroup* g = widgets.group.get()) g->gameObject().SetActive(false);
}

}  // namespace rf
