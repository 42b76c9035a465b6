#include "platform/display.h"

namespace rf::Display {
namespace {
struct State {
  float density = 1;
  int width = 1920, height = 1080;
  bool fullScreen = false;
  Request request;
  std::function<void(bool)> focusHandler;
};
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
  if (width > 0 && height > 0) {
    S().request.width = width;
    S().request.height = height;
  }
  SetFullScreen(fullscreen);
}
void SetFocusHandler(std::function<void(bool)> handler) { S().focusHandler = std::move(handler); }

void SetDisplaySize(int width, int height) {
  if (width > 0 && height > 0) {
    S().width = width;
    S().height = height;
  }
}
void SetPixelDensity(float density) { S().density = density > 0 ? density : 1; }
void SetFullScreenState(bool on) { S().fullScreen = on; }
Request TakeRequest() {
  Request r = S().request;
  S().request = {};
  return r;
}
const std::function<void(bool)>& FocusHandler() { return S().focusHandler; }

}  // namespace rf::Display
