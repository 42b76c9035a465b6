#pragma once
// The banner of a new stage: it fades in, the finished stage's number slides
// away for the new one's, it holds, and it fades out, all on game time (a
// dialogue at time scale 0 holds it where it is). It only shows: its widgets
// sit in the show-only banner canvas (run/stage_banners.h).
#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"
#include "run/run_parts.h"

namespace rf {

namespace gui {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace gui

class StartWaveNotification : public Component, public IStartWaveNotification {
  RF_COMPONENT(StartWaveNotification)
 public:
  float fadeInTime = 0.5f, fadeOutTime = 0.5f;
  float moveSpeed = 2;  // slides per second (1 / the slide's duration)
  float waitTime = 0.5f;
  Vec2 startPos, targetPos;  // the numbers' block slides between these (anchored positions in the banner)
  SoundClip startWaveSfx;    // when the banner is fully shown

  // Found by name in the banner template (BuildStageBanners).
  struct Widgets {
    Ref<gui::CanvasGroup> panel;
    Ref<gui::RectTransform> textsParent;
    Ref<gui::Label> previousWaveText, currentWaveText;
  } widgets;

  void Tune(Tuner& t) override;
  void Start() override;
  // The stage index has already moved on: the banner reads from the finished
  // stage's number to the new one's (numbers counted from 1).
  void Activate() override;
  bool running() const { return IsSequenceRunning("Banner"); }

 private:
  Sequence Banner();
};

}  // namespace rf
