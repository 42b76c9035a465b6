#pragma once
// A scroll: a page of the story that golden enemies of a stage can drop.
// Held by the chapter catalogue's stages (Stage::Scrolls). Its title and
// its log are the texts "scroll.<Id>.name" and "scroll.<Id>.story" of the
// language in use, filled in when the catalogue is read.
#include <string>

#include "platform/tuning.h"

namespace rf {

struct Scroll {
  std::string Id;          // unique per scroll
  std::string scrollName;  // the text "scroll.<Id>.name"
  std::string story;       // the text "scroll.<Id>.story"

  // Writes and reads Id + "SCROLL_COLLECTED".
  void OnCollectScroll() const;
  bool IsScrollCollected() const;
  void Tune(Tuner& t);
};

// Who keeps the scrolls taken in a run (the player's item manager).
class IScrollCollector {
 public:
  virtual ~IScrollCollector() = default;
  virtual void OnGetScroll(const Scroll& scroll) = 0;
};

}  // namespace rf
