/*
 * Shows a boss's name by switching the panel on, setting the label and starting the "Banner"
 * sequence. That sequence fades and slides the frame in, holds it, then leaves the fade-out to
 * FadeOutBanner. Widgets are looked up at each use, and one that is gone is skipped.
 */
#include "run/boss_banner.h"

#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/stage_banners.h"

namespace rf {

void BossBanner::Tune(Tuner& t) {
  // fadeInTime starts above zero because Banner divides by it.
  t("fadeInTime", fadeInTime, Range{0.001, 60})("fadeOutTime", fadeOutTime, Range{0.001, 60})("holdTime", holdTime,
                                                                                              Range{0, 60});
  t("startPos", startPos, Range{-4000, 4000})("targetPos", targetPos, Range{-4000, 4000})("bossIntroSfx", bossIntroSfx);
}

void BossBanner::Start() {
  if (running()) return;  // shown before its first frame
  HideBanner(widgets.panel.get());
}

void BossBanner::ShowBoss(const std::string& bossName) {
  if (gui::CanvasGroup* panel = widgets.panel.get()) panel->gameObject().SetActive(true);
  if (gui::Label* l = widgets.nameText.get()) l->text = bossName;
  StartSequence("Banner", Banner());
}

Sequence BossBanner::Banner() {
  auto alpha = [this](float a) {
    if (gui::CanvasGroup* panel = widgets.panel.get()) panel->alpha = a;
  };
  auto place = [this](Vec2 at) {
    if (gui::RectTransform* r = widgets.frame.get()) r->anchoredPosition = at;
  };
  PlaySoundClip(bossIntroSfx);
  float t = 0;
  while (t < 1) {
    // Eases out: fast at first, settling on its place.
    float e = 1 - (1 - t) * (1 - t);
    alpha(t);
    place(startPos + (targetPos - startPos) * e);
    t += Time::deltaTime() / fadeInTime;
    co_await NextFrame();
  }
  // The loop ends once t reaches 1 without drawing that value, so the exact end state is set here.
  alpha(1);
  place(targetPos);
  co_await WaitSeconds{holdTime};
  co_await FadeOutBanner(widgets.panel, fadeOutTime);
}

}  // namespace rf
