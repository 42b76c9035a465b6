#include "common/time_hold.h"

#include "platform/time.h"

namespace rf {

void TimeHold::Take() {
  if (held_) return;
  held_ = true;
  if (count_++ == 0) kept_ = Time::timeScale();
  Time::SetTimeScale(0);
}

void TimeHold::Release() {
  if (!held_) return;
  held_ = false;
  if (--count_ == 0) Time::SetTimeScale(kept_);
}

}  // namespace rf
