// The world's view on a screen of no pixels (a minimised window reports
// 0 x 0 on some systems) still maps points both ways to finite places.
#include "platform/world_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rf {
namespace {

TEST(WorldView, AScreenOfNoPixelsMapsToFinitePlaces) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{0, 0}, Case{0, 720}, Case{1280, 0}, Case{-5, -5}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    WorldView v = FitView({3, 4}, 5, c.w, c.h);
    EXPECT_GE(v.pixelWidth, 1);
    EXPECT_GE(v.pixelHeight, 1);
    Vec2 s = v.WorldToScreen({1, 2}), w = v.ScreenToWorld({10, 10});
    for (float f : {v.size, v.PixelsPerUnit(), s.x, s.y, w.x, w.y}) EXPECT_TRUE(std::isfinite(f)) << f;
    EXPECT_GT(v.PixelsPerUnit(), 0);
  }
}

}  // namespace
}  // namespace rf
