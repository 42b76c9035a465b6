#pragma once
// The window around the screen: the display's size, full screen, pixel
// density, resolution requests and what happens when the window loses
// focus. (The drawable size itself is screen.h.) The window backend keeps
// these up to date and applies the requests; without a window the display
// reads 1920 x 1080 (unless ProbeNative read the real one) and requests are
// kept but never applied.
#include <functional>

namespace rf::Display {

// Whether the game runs on a phone (no window to quit or resize, no
// keyboard to list) rather than on a desktop.
bool IsPhone();

// Size of the display the window is on, in pixels.
int width();
int height();
// Reads the desktop's size from the system before any window is open (the
// first launch stores it as the player's resolution). False, with the
// reason logged and the size left as it was, without a display.
bool ProbeNative();
// Whether a window is open (a headless run has none).
bool hasWindow();
// Drawable pixels per window point (above 1 on high-density displays).
float pixelDensity();
bool fullScreen();

// Requests, applied by the backend at its next frame.
void SetFullScreen(bool on);
// On a desktop: the window's size (windowed), or full screen at the
// desktop's own resolution (fullscreen, the size is then ignored). A
// windowed request with a side below 1 pixel is refused (logged; nothing changes).
void SetResolution(int width, int height, bool fullscreen);

// The game's pause path for a lost focus: called with false when the window
// loses focus and with true when it gets it back. Without one, the backend
// stops scaled time while the focus is away and restores it on return.
void SetFocusHandler(std::function<void(bool focused)> handler);

// Backend side.
// SDL's hints for the window, set before video starts (by the probe or the window).
void SetVideoHints();
void SetHasWindow(bool open);
void SetDisplaySize(int width, int height);
void SetPixelDensity(float density);
void SetFullScreenState(bool on);
struct Request {
  bool fullScreenChanged = false;
  bool fullScreen = false;
  int width = 0, height = 0;  // 0: no size change
};
// Takes the pending requests, clearing them.
Request TakeRequest();
const std::function<void(bool)>& FocusHandler();

}  // namespace rf::Display
