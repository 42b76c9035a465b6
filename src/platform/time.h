#pragma once
// Game time. Scaled time drives gameplay timers, stage clocks and
// sequences; real (unscaled) time drives UI fades and music moves.
//
// Each frame's real elapsed time is clamped to `maximumDeltaTime` so a stall
// or a pause of the process never turns into a catch-up burst. Fixed steps
// of `fixedDeltaTime` are taken from an accumulator of scaled time: at time
// scale 0 none run, while per-frame callbacks still run with a zero delta.
namespace rf {

struct Clock {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;
  int targetFrameRate = 60;

  float deltaTime = 0;          // scaled; equals fixedDeltaTime inside a fixed step
  float unscaledDeltaTime = 0;  // real, clamped
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  double fixedTime = 0;         // scaled time of the last fixed step
  long long frameCount = 0;
  bool inFixedStep = false;
  double accumulator = 0;

  // Starts a frame of `realSeconds` real time (clamped).
  void BeginFrame(double realSeconds);
  // Takes one fixed step off the accumulator if it holds one.
  bool TakeFixedStep();
  void EndFixedSteps();
};

// The clock of the running engine, Unity-style static access for game code.
class Time {
 public:
  static Clock& Current();
  static void SetCurrent(Clock* clock);

  static float deltaTime() {
    const Clock& c = Current();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
  }
  static float unscaledDeltaTime() { return Current().unscaledDeltaTime; }
  static float fixedDeltaTime() { return Current().fixedDeltaTime; }
  static float timeScale() { return Current().timeScale; }
  static void SetTimeScale(float scale) { Current().timeScale = scale < 0 ? 0 : scale; }
  static double time() { return Current().time; }
  static double unscaledTime() { return Current().unscaledTime; }
  static long long frameCount() { return Current().frameCount; }
  static int targetFrameRate() { return Current().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { Current().targetFrameRate = fps; }
};

}  // namespace rf
