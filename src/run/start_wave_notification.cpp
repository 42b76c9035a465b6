/*
 * Plays the banner of a stage change: Activate fills both number labels and starts Banner, which
 * fades the panel in, plays the sound, slides the numbers, waits and hands over to FadeOutBanner.
 */
#include "run/start_wave_notification.h"

#include <string>

#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/chapter_manager.h"
#include "run/stage_banners.h"

namespace rf {

void StartWaveNotification::Tune(Tuner& t) {
  // Banner divides by fadeInTime, and its slide would not end at a moveSpeed of 0, so both ranges
  // begin above zero.
  t("fadeInTime", fadeInTime, Range{0.001, 60})("fadeOutTime", fadeOutTime, Range{0.001, 60})(
      "moveSpeed", moveSpeed, Range{0.001, 1000})("waitTime", waitTime, Range{0, 60});
  t("startPos", startPos)("targetPos", targetPos)("startWaveSfx", startWaveSfx);
}

void StartWaveNotification::Start() {
  if (running()) return;  // activated before its first frame
  HideBanner(widgets.panel.get());
}

void StartWaveNotification::Activate() {
  int s = ChapterManager::Instance().GetCurrentStageIndex();
  if (gui::CanvasGroup* panel = widgets.panel.get()) panel->gameObject().SetActive(true);
  // The index counts from 0, so the new index equals the finished stage's number counted from 1:
  // index 3 shows 3, then 4.
  if (gui::Label* l = widgets.previousWaveText.get()) l->text = std::to_string(s);
  if (gui::Label* l = widgets.currentWaveText.get()) l->text = std::to_string(s + 1);
  StartSequence("Banner", Banner());
}

Sequence StartWaveNotification::Banner() {
  auto alpha = [this](float a) {
    if (gui::CanvasGroup* panel = widgets.panel.get()) panel->alpha = a;
  };
  auto place = [this](Vec2 at) {
    if (gui::RectTransform* r = widgets.textsParent.get()) r->anchoredPosition = at;
  };
  // Back to the start before the first visible frame, since an earlier run leaves the block at
  // targetPos.
  place(startPos);
  float t = 0;
  while (t < 1) {
    alpha(t);
    t += Time::deltaTime() / fadeInTime;
    co_await NextFrame();
  }
  alpha(1);
  t = 0;
  PlaySoundClip(startWaveSfx);
  while (t < 1) {
    place(startPos + (targetPos - startPos) * Clamp01(t));
    t += Time::deltaTime() * moveSpeed;
    co_await NextFrame();
  }
  place(targetPos);
  co_await WaitSeconds{waitTime};
  co_await FadeOutBanner(widgets.panel, fadeOutTime);
}

}  // namespace rf
