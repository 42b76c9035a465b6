#pragma once
// The banner of a boss fight: the boss's name drops in under a warning
// strip, holds, and fades out, on game time (a dialogue at time scale 0
// holds it where it is). It only shows: its widgets sit in the show-only
// banner canvas (run/stage_banners.h).
#include <string>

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

class BossBanner : public Component, public IBossBanner {
  RF_COMPONENT(BossBanner)
 public:
  float fadeInTime = 0.35f, fadeOutTime = 0.6f;
  float holdTime = 1.8f;
  Vec2 startPos, targetPos;  // the banner drops from startPos to targetPos while it fades in
  SoundClip bossIntroSfx;    // as it starts to drop in

  // Found by name in the banner template (BuildStageBanners).
  struct Widgets {
    Ref<gui::CanvasGroup> panel;
    Ref<gui::RectTransform> frame;
    Ref<gui::Label> nameText;
  } widgets;

  void Tune(Tuner& t) override;
  void Start() override;
  void ShowBoss(const std::string& bossName) override;
  bool running() const { return IsSequenceRunning("Banner"); }

 private:
  Sequence Banner();
};

}  // namespace rf
