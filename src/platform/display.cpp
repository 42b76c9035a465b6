/*
 * Keeps one process-wide record of the display and window, plus a pending request for changes to
 * them. Asking for full screen or a resolution writes only the request, so the getters go on
 * returning the old values until the backend-side setters report new ones. Requests made before
 * TakeRequest merge field by field, the latest value winning.
 */
#include "platform/display.h"

#if RINGFIRE_WINDOW
#include <SDL.h>
#endif

#include <string>

#include "platform/log.h"

namespace rf::Display {

bool IsPhone() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}
namespace {
struct State {
  float density = 1;
  int width = 1920, height = 1080;
  bool fullScreen = false;
  bool window = false;
  Request request;
  std::function<void(bool)> focusHandler;
};
// Built on the first call, so static initializers in other sources can use it too.
State& S() {
  static State s;
  return s;
}
}  // namespace

int width() { return S().width; }
int height() { return S().height; }
float pixelDensity() { return S().density; }
bool fullScreen() { return S().fullScreen; }

void SetFullScreen(bool on) {
  S().request.fullScreenChanged = true;
  S().request.fullScreen = on;
}
void SetResolution(int width, int height, bool fullscreen) {
  if (!fullscreen && (width < 1 || height < 1)) {
    log::Warning("resolution " + std::to_string(width) + " x " + std::to_string(height) +
                 " refused: both sides must be at least 1 pixel");
    return;
  }
  // Only a full-screen request gets here with a side below 1, and it leaves a pending size alone:
  // (1280, 720, false) then (0, 0, true) leaves 1280 x 720 with full screen on.
  if (width > 0 && height > 0) {
    S().request.width = width;
    S().request.height = height;
  }
  SetFullScreen(fullscreen);
}

void SetVideoHints() {
#if RINGFIRE_WINDOW
  SDL_SetHint(SDL_HINT_APP_NAME, "ringfire");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#endif
}

bool ProbeNative() {
#if !RINGFIRE_WINDOW
  log::Warning("the display's size is unknown: built without the window back end");
  return false;
#else
  SetVideoHints();  // some are read when video starts
  // Video stays started: the window, which opens next, starts it again for
  // itself (a count) and its SDL_Quit ends both.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Warning(std::string("the display's size is unknown before the window opens: ") + SDL_GetError());
    return false;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w < 1 || mode.h < 1) {
    log::Warning(std::string("the display's size is unknown before the window opens: ") + SDL_GetError());
    return false;
  }
  SetDisplaySize(mode.w, mode.h);
  return true;
#endif
}

bool hasWindow() { return S().window; }
void SetHasWindow(bool open) { S().window = open; }
void SetFocusHandler(std::function<void(bool)> handler) { S().focusHandler = std::move(handler); }

void SetDisplaySize(int width, int height) {
  // A bad size is dropped whole: 0 x 720 changes neither side.
  if (width > 0 && height > 0) {
    S().width = width;
    S().height = height;
  }
}
// Zero, negative and NaN densities all become 1, so the stored value stays above 0.
void SetPixelDensity(float density) { S().density = density > 0 ? density : 1; }
void SetFullScreenState(bool on) { S().fullScreen = on; }
Request TakeRequest() {
  // Copied before the reset, so each request is handed out once.
  Request r = S().request;
  S().request = {};
  return r;
}
const std::function<void(bool)>& FocusHandler() { return S().focusHandler; }

}  // namespace rf::Display
