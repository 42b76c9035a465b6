#pragma once
// The banner of the crystal flowers an endless stage grants: it fades in,
// holds and fades out on game time (standing still at time scale 0). It only
// shows: its widgets sit in the show-only banner canvas (run/stage_banners.h).
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "run/run_parts.h"

namespace rf {

namespace gui {
class CanvasGroup;
class Label;
}  // namespace gui

class StageBonusNotification : public Component, public IStageBonusNotification {
  RF_COMPONENT(StageBonusNotification)
 public:
  float activatitionDuration = 3;  // seconds fully shown
  float fadeSpeed = 3;             // alpha per second

  // Found by name in the banner template (BuildStageBanners).
  struct Widgets {
    Ref<gui::CanvasGroup> group;
    Ref<gui::Label> bonusCountText;
  } widgets;

  void Tune(Tuner& t) override;
  void Start() override;
  // Shows `flowers` (a zero grant too); a running fade starts over.
  void BonusSet(int flowers) override;
  bool running() const { return IsSequenceRunning("Fade"); }

 private:
  Sequence Fade();
};

}  // namespace rf
