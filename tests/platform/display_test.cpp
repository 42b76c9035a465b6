// The display's requests: a windowed size below one pixel is refused (and
// logged) rather than sent to the window; full screen ignores the size.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace rf {
namespace {

TEST(Display, AWindowedSizeBelowOnePixelIsRefused) {
  struct Case {
    int w, h;
    bool fullscreen;
    bool refused;
  };
  const Case cases[] = {{0, 0, false, true}, {0, 720, false, true}, {1280, -1, false, true},
                        {0, 0, true, false}, {1, 1, false, false},  {1600, 900, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.fullscreen ? " full screen" : ""));
    Display::TakeRequest();
    log::SetCapture(true);
    log::ClearCaptured();
    Display::SetResolution(c.w, c.h, c.fullscreen);
    Display::Request r = Display::TakeRequest();
    bool logged = false;
    for (const std::string& line : log::Captured()) logged = logged || line.find("refused") != std::string::npos;
    log::SetCapture(false);
    EXPECT_EQ(logged, c.refused);
    EXPECT_EQ(r.fullScreenChanged, !c.refused);
    EXPECT_EQ(r.fullScreen, c.fullscreen && !c.refused);
    bool sized = !c.refused && c.w > 0 && c.h > 0;
    EXPECT_EQ(r.width, sized ? c.w : 0);
    EXPECT_EQ(r.height, sized ? c.h : 0);
  }
}

}  // namespace
}  // namespace rf
