#pragma once
// The opening cut-scene of the very first run, played on real time (the
// game stands at time scale 0 meanwhile, held by the scene as well): a night
// over the town with a caption, the crowd's murmur rising, a missile's
// whistle, the caption giving way to a second one, the sounds dying away, a
// white flash, and the panel fading out; then the finish action.
//
// The crowd's loop and the effects player are volume levels that follow the
// steps (`crowdVolume`, `effectsVolume`, as fractions of "SFX_VOLUME"); the
// missile's clip is played through the audio player. Captions are text keys.
#include <string>

#include "common/time_hold.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "run/run_opening.h"

namespace rf {

namespace gui {
class CanvasGroup;
class Image;
class Label;
}  // namespace gui

// The town at night drawn by the game, with the missile falling once `fall` runs from 0 to 1.
class CutScenePicture : public gui::Widget {
  RF_COMPONENT(CutScenePicture)
 public:
  float fall = -1;  // < 0: no missile yet
  CutScenePicture() { raycastTarget = false; }
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
};

class StartCutScene : public Component, public ICutScene {
  RF_COMPONENT(StartCutScene)
 public:
  static constexpr const char* kTemplate = "Start Cut Scene";
  // Cut-scenes played to the end in this process (the summary reports it).
  static inline int cutScenesPlayed = 0;

  // ---- Tuning values.
  std::string peopleSound = "crowd";
  std::string missleSound = "Explosion";
  std::string captionText = "cutscene.caption";
  std::string secondCaptionText = "cutscene.second_caption";

  // ---- Parts (set by the template's builder).
  Ref<GameObject> panel, colorScreen, seconSection, whiteSceen;
  Ref<gui::Label> text;
  Ref<CutScenePicture> picture;

  // ---- State: the two players' volumes (0 .. "SFX_VOLUME").
  float crowdVolume = 0;
  float effectsVolume = 0;
  bool playing = false;

  void Tune(Tuner& t) override;
  void Start() override;
  void OnDestroy() override;
  void ActivateCutScene(Then then) override;

 private:
  Sequence Play(Then then);
  static float Sfx();
  static void SetGroupAlpha(GameObject* o, float alpha);
  TimeHold hold_;
};

// Builds the cut-scene under `root` (the template "Start Cut Scene").
void BuildStartCutScene(GameObject& root);

}  // namespace rf
