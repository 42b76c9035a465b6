#pragma once
// What a platform backend must provide. Two exist: the headless one (no
// window, no audio, a fixed 1/60 s frame, as fast as it can) and the SDL
// window one. Engine::Frame talks only to this.
#include <memory>
#include <string>

namespace rf {

class Engine;
struct InputState;

struct BackendConfig {
  std::string title = "ringfire";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Write a PNG of the last rendered frame here when the run ends ("" = none).
  std::string screenshotPath;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  // Reads the devices into `input`, after clearing its one-frame edges.
  // False once the player has asked to quit.
  virtual bool Poll(InputState& input) = 0;
  // Real seconds since the previous frame (headless: exactly 1/60).
  virtual double FrameSeconds() = 0;
  // Draws the frame (headless: nothing).
  virtual void Render(Engine& engine) = 0;
  // Waits out the rest of the frame at `targetFrameRate` (headless: no wait).
  virtual void Pace(int targetFrameRate) = 0;
  // Called once when the loop ends (screenshots and the like); false when
  // something asked for could not be done (the reason is logged).
  virtual bool Finish(Engine& /*engine*/) { return true; }
};

std::unique_ptr<Backend> MakeHeadlessBackend();
// Opens the window, renderer and audio. Null (with the reason logged) when
// no window can be had.
std::unique_ptr<Backend> MakeWindowBackend(const BackendConfig& config);

}  // namespace rf
