/*
 * Stops game time while holds are taken: the first saves the time scale, the last let go restores
 * it.
 */
#include "common/time_hold.h"

#include "platform/time.h"

namespace rf {

void TimeHold::Take() {
  if (held_) return;
  held_ = true;
  if (count_++ == 0) kept_ = Time::timeScale();
  Time::SetTimeScale(0);
}

void TimeHold::Release() { LetGo(false); }

void TimeHold::Drop() { LetGo(true); }

void TimeHold::LetGo(bool dropped) {
  if (!held_) return;
  held_ = false;
  // A final Drop turns a saved scale of 0 into 1, so time runs again.
  if (--count_ == 0) Time::SetTimeScale(dropped && kept_ == 0 ? 1 : kept_);
}

}  // namespace rf
