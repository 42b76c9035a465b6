/*
 * Turns real frame time into scaled time and fixed steps: BeginFrame fills the accumulator, then
 * TakeFixedStep drains it, one step a call, until it returns false.
 */
#include "platform/time.h"

namespace rf {

void Clock::BeginFrame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  if (realSeconds > maximumDeltaTime) realSeconds = maximumDeltaTime;
  unscaledDeltaTime = static_cast<float>(realSeconds);
  deltaTime = unscaledDeltaTime * timeScale;
  unscaledTime += realSeconds;
  time += deltaTime;
  accumulator += deltaTime;
  ++frameCount;
}

bool Clock::TakeFixedStep() {
  // A little slack so float noise does not drop a step that is due.
  if (timeScale <= 0 || accumulator + 1e-7 < fixedDeltaTime) {
    EndFixedSteps();
    return false;
  }
  // With the defaults, a 0.05 s frame gives two steps and leaves about 0.01 s for later frames.
  accumulator -= fixedDeltaTime;
  // A step taken within the slack would leave a tiny negative rest.
  if (accumulator < 0) accumulator = 0;
  fixedTime += fixedDeltaTime;
  inFixedStep = true;
  return true;
}

void Clock::EndFixedSteps() { inFixedStep = false; }

namespace {
Clock fallbackClock;
Clock* currentClock = nullptr;
}  // namespace

Clock& Time::Current() { return currentClock ? *currentClock : fallbackClock; }
void Time::SetCurrent(Clock* clock) { currentClock = clock; }

}  // namespace rf
