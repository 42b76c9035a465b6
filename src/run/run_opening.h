#pragma once
// What plays before and between the run's stages: the opening cut-scene,
// dialogues and tutorial pages. Each takes a `then` that it calls when it is
// done; the run controller calls `then` itself when the part is absent.
// The presenters (ui/) implement these; they are found hidden or not.
#include <functional>
#include <string>
#include <vector>

namespace rf {

using Then = std::function<void()>;

class ICutScene {
 public:
  virtual ~ICutScene() = default;
  virtual void ActivateCutScene(Then then) = 0;
};

class IDialogueManager {
 public:
  virtual ~IDialogueManager() = default;
  // Plays `dialogs` in order; `changePitch` lowers the music's pitch while they play.
  virtual void SetDialogs(const std::vector<std::string>& dialogs, bool changePitch, Then then) = 0;
  // The first-entry dialogue of chapter `chapterIndex`.
  virtual void PlayChapterOpeningDialogs(int chapterIndex, Then then) = 0;
  // Shows the dark figure beside the lines of the dialogues that follow (the ending's).
  virtual void ShowShadowCharacter() {}
};

class ITutorialManager {
 public:
  virtual ~ITutorialManager() = default;
  // Shows the tutorial pages named `tutorial`.
  virtual void StartTutorials(const std::string& tutorial, Then then) = 0;
  // The choice between aiming by hand and auto-aim.
  virtual void StartAimTypeSection(Then then) = 0;
  virtual void FadePanel() = 0;
};

}  // namespace rf
