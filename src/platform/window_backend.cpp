// The SDL window backend: a resizable, high-density aware window, the
// renderer, text, input devices and audio. The same code runs on a phone.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/audio_device.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/input_extra.h"
#include "platform/launch_clock.h"
#include "platform/leak_check.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl_input.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_text.h"
#include "platform/time.h"
#include "platform/window.h"

namespace rf {
namespace {

// Owns everything SDL hands out for one window. Create runs Open, which builds the parts in order
// of need, and the destructor takes them down in reverse. Capture and view() use frame_, which
// exists only after a successful Open.
class WindowBackend final : public Backend {
 public:
  static std::unique_ptr<WindowBackend> Create(const BackendConfig& cfg);
  ~WindowBackend() override;

  bool headless() const override { return false; }
  bool Poll(InputState& input) override;
  double FrameSeconds() override;
  void Render(Engine& engine) override;
  void Pace(int targetFrameRate) override;
  bool Finish(Engine& engine) override;

  FramePixels Capture(Engine& engine);
  const WorldView& view() const { return frame_->view(); }

 private:
  WindowBackend() = default;
  bool Open(const BackendConfig& cfg);
  void UpdateSizes();
  void ApplyRequests();
  void Focus(bool focused);

  BackendConfig cfg_;
  // Set as each part of SDL comes up, so the destructor shuts down just what was started, even
  // after Open stopped halfway.
  bool sdlUp_ = false, controllersUp_ = false, imageUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::TextRenderer> text_;
  std::unique_ptr<sdl::FrameRenderer> frame_;
  std::unique_ptr<sdl::DeviceInput> input_;
  bool vsync_ = false;
  float refreshRate_ = 60;  // of the window's display, frames a second
  // Two separate counter readings: FrameSeconds measures from lastFrame_, while Pace moves
  // lastPace_ on by exact periods, which need not match real readings.
  Uint64 lastFrame_ = 0, lastPace_ = 0;
  bool hadFocus_ = false, timeStopped_ = false;
  bool shownFirstFrame_ = false;
  // Holds a meaningful value only while timeStopped_ is true.
  float savedTimeScale_ = 1;
};

// Null when Open fails. The half-built backend is then destroyed here, so Open can return early
// without cleaning up. The constructor is private, which rules out make_unique.
std::unique_ptr<WindowBackend> WindowBackend::Create(const BackendConfig& cfg) {
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  if (!b->Open(cfg)) return nullptr;
  return b;
}

bool WindowBackend::Open(const BackendConfig& cfg) {
  cfg_ = cfg;
  // Comes before SDL_Init so that hints SDL reads while starting video are already in place.
  Display::SetVideoHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error(std::string("no window can be opened: ") + SDL_GetError() +
               " (run with --headless, or under a display such as xvfb-run, or with SDL_VIDEODRIVER=offscreen)");
    return false;
  }
  sdlUp_ = true;
  // Controllers are optional: a failure here is logged and the window still opens.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    controllersUp_ = true;
  else
    log::Warning(std::string("game controllers are off: ") + SDL_GetError());
  imageUp_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(cfg.width, 160), std::max(cfg.height, 120), flags);
  if (!window_) {
    log::Error(std::string("no window can be opened: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // With this variable set to "software" the accelerated try is skipped, and renderer_ stays null
  // for the fallback below.
  const char* forced = std::getenv("RINGFIRE_RENDERER");
  bool software = forced && std::string(forced) == "software";
  if (!software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Asked of the renderer that was really made: a driver may not grant vsync, and the software
  // fallback does not request it.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // SDL reports a rate of 0 when it is unknown; that or anything else below 30 leaves the default
  // of 60, from which Pace derives its cap.
  if (SDL_DisplayMode mode{}; SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 30)
    refreshRate_ = static_cast<float>(mode.refresh_rate);
  log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + (vsync_ ? " with vsync" : ""));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  text_ = std::make_unique<sdl::TextRenderer>();
  std::string error;
  if (!text_->Open(renderer_, error)) {
    log::Error(error);
    return false;
  }
  frame_ = std::make_unique<sdl::FrameRenderer>(renderer_, *text_);
  input_ = std::make_unique<sdl::DeviceInput>();
  // SDL can start with text input switched on. Poll turns it on again when text is wanted.
  SDL_StopTextInput();
  // Needs input_, which receives the pixel scale and drawable size.
  UpdateSizes();
  hadFocus_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  audio::OpenDevice();  // a missing device only makes the game silent
  leak_check::KeepLoadedLibraries();
  // Both clocks start at the end of opening, so the time spent loading does not count as part of
  // the first frame.
  lastFrame_ = lastPace_ = SDL_GetPerformanceCounter();
  Display::SetHasWindow(true);
  return true;
}

WindowBackend::~WindowBackend() {
  Display::SetHasWindow(false);
  audio::CloseDevice();
  // Undoes the stop made by Focus, unless something else has set another time scale since.
  if (timeStopped_ && Time::timeScale() == 0) Time::SetTimeScale(savedTimeScale_);
  // These three go before the renderer they were built on, and frame_ before text_, which it was
  // given by reference.
  input_.reset();
  frame_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (imageUp_) IMG_Quit();
  if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdlUp_) SDL_Quit();
  InputExtra::WantText(false);
}

// Passes on the size in pixels, which on a high-density display exceeds the window's own units:
// 2560 pixels across a window 1280 wide give a density of 2.
void WindowBackend::UpdateSizes() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw <= 0 || ph <= 0) SDL_GetWindowSize(window_, &pw, &ph);
  // A minimised window reads 0 x 0 on some systems: the screen keeps the
  // size it had (layouts and views stay as they were until it comes back).
  if (pw > 0 && ph > 0 && ww > 0 && wh > 0) {
    Screen::SetSize(pw, ph);
    Display::SetPixelDensity(static_cast<float>(pw) / static_cast<float>(ww));
    input_->SetPixelScale(static_cast<float>(pw) / static_cast<float>(ww),
                          static_cast<float>(ph) / static_cast<float>(wh));
    input_->SetDrawableSize(pw, ph);
  }
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) Display::SetDisplaySize(mode.w, mode.h);
  Display::SetFullScreenState((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
                              0);
}

// Carries out the display change asked for since the last Poll. A size is applied only to a
// window, so full screen is left first; a request for full screen ignores the size.
void WindowBackend::ApplyRequests() {
  Display::Request r = Display::TakeRequest();
  if (r.width > 0 && r.height > 0 && !r.fullScreen) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, r.width, r.height);
  }
  if (r.fullScreenChanged) SDL_SetWindowFullscreen(window_, r.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Sizes are refreshed at once, without waiting for SDL's resize event.
  if (r.fullScreenChanged || r.width > 0) UpdateSizes();
}

// Reacts to the window gaining or losing focus. A registered handler takes over completely;
// otherwise a scale of 0.5 is saved, set to 0 while away and put back to 0.5 on return.
void WindowBackend::Focus(bool focused) {
  if (focused)
    hadFocus_ = true;
  else if (!hadFocus_)
    return;  // never had it (a display without a window manager)
  if (const auto& handler = Display::FocusHandler()) {
    handler(focused);
    return;
  }
  // No pause path of the game's own: stop scaled time while away.
  if (!focused && !timeStopped_ && Time::timeScale() > 0) {
    savedTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0);
    timeStopped_ = true;
  } else if (focused && timeStopped_) {
    if (Time::timeScale() == 0) Time::SetTimeScale(savedTimeScale_);
    timeStopped_ = false;
  }
}

// Gathers one frame of input and returns false once the device input reports that the program
// should end. The queue is still emptied in that case.
bool WindowBackend::Poll(InputState& in) {
  ApplyRequests();
  input_->BeginFrame(in);
  bool keep = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateSizes();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Focus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Focus(true);
          break;
        default:
          break;
      }
    }
    // Window events go through here too, after the sizes and focus they changed have been updated.
    if (!input_->Handle(e, in, window_)) keep = false;
  }
  input_->EndFrame(in);
  bool wanted = InputExtra::textWanted();
  // Compared with SDL's own state, so starting or stopping happens only on a change.
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wanted)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  return keep;
}

// Seconds since the previous call. Each call moves the mark, so a second call within a frame would
// split that frame's time.
double WindowBackend::FrameSeconds() {
  Uint64 now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  // Two equal counter readings would give a step of zero; a sixtieth of a second stands in for it.
  return dt > 0 ? dt : 1.0 / 60.0;
}

void WindowBackend::Render(Engine& engine) {
  frame_->Draw(engine, engine.clock().deltaTime);
  SDL_RenderPresent(renderer_);
  if (!shownFirstFrame_) {
    shownFirstFrame_ = true;
    log::Info("first frame shown " + std::to_string(launch::MillisecondsSince()) + " ms after launch");
  }
}

// Waits until one period has passed since lastPace_. With no target and a 60 Hz display the cap is
// 66 + 1 = 67 frames a second, a period of about 14.9 ms.
void WindowBackend::Pace(int target) {
  // No rate asked for: the display's refresh paces the frames through vsync.
  // A driver that claims vsync without waiting (a virtual display, some
  // drivers under load) would let the game spin at hundreds of frames a
  // second, so the refresh rate with a margin caps it; with a working vsync
  // the cap never waits.
  if (target <= 0) target = static_cast<int>(refreshRate_ * 1.1f) + 1;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double period = 1.0 / target;
  double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPace_) / freq;
  if (elapsed < period) {
    double wait = period - elapsed;
    // SDL_Delay counts whole milliseconds and may oversleep, so it stops short and the loop below
    // spins out the rest: a wait of 10 ms sleeps 8 and spins about 2.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.0015) * 1000));
    while (static_cast<double>(SDL_GetPerformanceCounter() - lastPace_) / freq < period) {}
    // Moves on by the exact period, not to the present, so a small overshoot is taken off the next
    // wait and does not add up.
    lastPace_ += static_cast<Uint64>(period * freq);
  } else {
    lastPace_ = SDL_GetPerformanceCounter();  // behind: start afresh, no catch-up
  }
}

// Draws anew before reading, since SDL does not keep the back buffer's contents after a present.
// The frame time of 0 adds no elapsed time to the drawing.
FramePixels WindowBackend::Capture(Engine& engine) {
  FramePixels px;
  frame_->Draw(engine, 0);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return px;
  px.width = w;
  px.height = h;
  px.rgba.resize(static_cast<size_t>(w) * h * 4);
  // On a little-endian machine this format lays the bytes out as red, green, blue, alpha, the
  // order FramePixels::At relies on.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.rgba.data(), w * 4) != 0) {
    log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    // Not px, whose buffer is already sized and would pass for a real, all-zero frame.
    return {};
  }
  return px;
}

// True when no screenshot was asked for; otherwise whether it was written.
bool WindowBackend::Finish(Engine& engine) {
  if (cfg_.screenshotPath.empty()) return true;
  return SaveScreenshot(*this, engine, cfg_.screenshotPath);
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const BackendConfig& config) { return WindowBackend::Create(config); }

// Outside the frame the result is transparent black. In a frame 100 wide, pixel (3, 2) starts at
// byte (2 * 100 + 3) * 4 = 812.
Color FramePixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// x1 and y1 are exclusive: 0, 0, 2, 1 averages two pixels, and reds of 0 and 255 give 0.5.
Color FramePixels::Mean(int x0, int y0, int x1, int y1) const {
  x0 = std::clamp(x0, 0, width);
  x1 = std::clamp(x1, 0, width);
  y0 = std::clamp(y0, 0, height);
  y1 = std::clamp(y1, 0, height);
  double s[4] = {0, 0, 0, 0};
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      for (int k = 0; k < 4; ++k) s[k] += p[k];
      ++n;
    }
  // An empty, reversed or wholly outside rectangle has no pixels to divide by.
  if (n == 0) return {0, 0, 0, 0};
  return {static_cast<float>(s[0] / n / 255), static_cast<float>(s[1] / n / 255), static_cast<float>(s[2] / n / 255),
          static_cast<float>(s[3] / n / 255)};
}

FramePixels CaptureFrame(Backend& backend, Engine& engine) {
  if (auto* w = dynamic_cast<WindowBackend*>(&backend)) return w->Capture(engine);
  return {};
}

bool SaveScreenshot(Backend& backend, Engine& engine, const std::string& path) {
  FramePixels px = CaptureFrame(backend, engine);
  if (px.empty()) {
    log::Error("--screenshot: there is no frame to save (no window)");
    return false;
  }
  // The surface borrows the memory of px without copying it, so px must outlive it; freeing the
  // surface leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32, px.width * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    log::Error(std::string("--screenshot: ") + SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    log::Error("--screenshot: cannot write \"" + path + "\": " + IMG_GetError());
    return false;
  }
  log::Info("screenshot written to \"" + path + "\"");
  return true;
}

// Without a window the view is worked out from the current screen size.
WorldView LastWorldView(Backend& backend) {
  if (auto* w = dynamic_cast<WindowBackend*>(&backend)) return w->view();
  return CurrentWorldView(Screen::width(), Screen::height());
}

}  // namespace rf
