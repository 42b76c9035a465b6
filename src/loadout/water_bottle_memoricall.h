#pragma once
// The water bottle (chapter 3): taken before the ending was ever reached,
// it plays the ending's dialogue (the dialogue panel's shadow character
// shown, the ending music started, the music's pitch left as it is) and then
// starts the ending. Once the ending has been reached ("IS_ENDING_AQUIERD"
// is 1) it plays nothing. Its chapterNumer is not consulted.
#include "loadout/story_memoricall.h"

namespace rf {

class WaterBottleMemoricall : public StoryMemoricall {
 public:
  WaterBottleMemoricall() { chapterNumer = 3; }

 protected:
  void PlayDialogs() override;

 private:
  // After the lines: the run's ending manager starts the ending.
  void StartEnding(Scene* scene);
};

}  // namespace rf
