#pragma once
// The friend's diary: the story of chapter 2, played once taken unless that
// chapter is finished already.
#include "loadout/story_memoricall.h"

namespace rf {

class FriendsDiaryMemoricall : public ChapterStoryMemoricall {
 public:
  FriendsDiaryMemoricall() { chapterNumer = 2; }
};

}  // namespace rf
