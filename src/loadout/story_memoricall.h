#pragma once
// What the three story memoricalls share: a list of dialogue lines from
// their content and the chapter they belong to. A short moment after the
// memoricall is taken (0.3 s of game time, so the get panel has closed) the
// lines play through the run's dialogue manager with the game stopped.
#include <string>
#include <vector>

#include "common/memoricall.h"

namespace rf {

class IDialogueManager;

class StoryMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  std::vector<std::string> dialogs;
  int chapterNumer = 1;  // from 1: the chapter of the catalogue this story belongs to

  void Tune(Tuner& t) override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override {}

  // Seconds after activation before the lines play.
  static constexpr float kDialogDelay = 0.3f;

 protected:
  // What plays once the delay is over.
  virtual void PlayDialogs() = 0;
  // The run's dialogue manager, or null (no run, or a run built without one).
  IDialogueManager* Dialogue() const;
};

// The story of a chapter (the burnt doll, the friend's diary): plays
// `dialogs` with the game stopped and the music's pitch lowered, then lets
// the game go on; nothing when chapter `chapterNumer` is finished already.
class ChapterStoryMemoricall : public StoryMemoricall {
 protected:
  void PlayDialogs() override;
};

}  // namespace rf
