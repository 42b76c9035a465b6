#include "loadout/story_memoricall.h"

#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/chapter_manager.h"
#include "run/run_opening.h"

namespace rf {

void StoryMemoricall::Tune(Tuner& t) { t("dialogs", dialogs)("chapterNumer", chapterNumer, Range{1, 99}); }

void StoryMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  Invoke("PlayDialogs", kDialogDelay, [this] { PlayDialogs(); });
}

IDialogueManager* StoryMemoricall::Dialogue() const {
  Scene* scene = runScene();
  return scene ? scene->FindObjectOfType<IDialogueManager>(true) : nullptr;
}

void ChapterStoryMemoricall::PlayDialogs() {
  Scene* scene = runScene();
  if (!scene) return;
  const ChapterManager& cm = ChapterManager::Instance();
  size_t index = static_cast<size_t>(chapterNumer - 1);
  // A chapter outside the catalogue counts as not finished: the story still plays.
  if (index < cm.Chapters.size() && cm.IsChapterFinished(cm.Chapters[index])) return;
  IDialogueManager* dialogue = Dialogue();
  if (!dialogue) return;  // nothing to show the lines on: the game goes on as it is
  Time::SetTimeScale(0);
  dialogue->SetDialogs(dialogs, true, [this, scene] {
    if (runScene() == scene) Time::SetTimeScale(1);
  });
}

}  // namespace rf
