#pragma once
// The burnt doll: the story of chapter 1, played once taken unless that
// chapter is finished already.
#include "loadout/story_memoricall.h"

namespace rf {

class BurntDollMemoricall : public ChapterStoryMemoricall {
 public:
  BurntDollMemoricall() { chapterNumer = 1; }
};

}  // namespace rf
