// Screens that stop the game: the time scale found by the first hold comes
// back once, when the last hold goes, whatever order they go in.
#include "common/time_hold.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/time.h"

namespace rf {
namespace {

TEST(TimeHold, TheLastHoldGivesBackTheScaleTheFirstFound) {
  struct Case {
    const char* name;
    float before;
    bool releaseFirstFirst;
  };
  for (const Case& c : {Case{"released in order", 1, true}, Case{"released out of order", 1, false},
                        Case{"taken at time scale 0", 0, true}, Case{"taken at half speed", 0.5f, false}}) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.before);
    auto a = std::make_unique<TimeHold>(), b = std::make_unique<TimeHold>();
    a->Take();
    EXPECT_EQ(Time::timeScale(), 0);
    b->Take();
    (c.releaseFirstFirst ? a : b)->Release();
    EXPECT_EQ(Time::timeScale(), 0) << "one hold is left";
    (c.releaseFirstFirst ? b : a)->Release();
    EXPECT_EQ(Time::timeScale(), c.before);
    EXPECT_EQ(TimeHold::Count(), 0);
  }
  Time::SetTimeScale(1);
}

TEST(TimeHold, TakingOrLettingGoTwiceCountsOnce) {
  Time::SetTimeScale(1);
  {
    TimeHold hold;
    hold.Take();
    hold.Take();
    EXPECT_EQ(TimeHold::Count(), 1);
    hold.Release();
    EXPECT_EQ(Time::timeScale(), 1);
    Time::SetTimeScale(0.25f);  // someone else's choice since
    hold.Release();
    EXPECT_EQ(Time::timeScale(), 0.25f) << "a second let-go hands nothing back";
  }
  EXPECT_EQ(Time::timeScale(), 0.25f) << "the destroyed hold was let go already";
  {
    TimeHold held;
    held.Take();
  }
  EXPECT_EQ(Time::timeScale(), 0.25f) << "a hold destroyed while held hands the time back";
  Time::SetTimeScale(1);
}

// A screen that goes with its scene never runs the finish action that would
// have started the game again: the game runs again at once.
TEST(TimeHold, ADroppedHoldStartsTheGameAgain) {
  for (float before : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(before);
    Time::SetTimeScale(before);
    TimeHold hold;
    hold.Take();
    hold.Drop();
    EXPECT_EQ(Time::timeScale(), before == 0 ? 1 : before);
    Time::SetTimeScale(0.25f);
    hold.Drop();
    hold.Release();
    EXPECT_EQ(Time::timeScale(), 0.25f) << "once only";
  }
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace rf
