#pragma once
// A view of the world on a screen of some size, and the fit of the
// simulation's reference view (a 1280 x 720 screen) onto any screen: at
// least as wide as the reference, the view's height is kept and more shows
// at the sides; narrower, the width is kept and more shows above and below.
#include "platform/vec2.h"

namespace rf {

// Width over height of the reference screen the simulation's view is made for.
inline constexpr float kReferenceAspect = 1280.0f / 720.0f;

struct WorldView {
  Vec2 center;
  float size = 5;  // half the view height, world units
  int pixelWidth = 1280, pixelHeight = 720;

  float PixelsPerUnit() const { return size > 0 ? pixelHeight / (2 * size) : 1; }
  Vec2 WorldToScreen(Vec2 w) const {
    float k = PixelsPerUnit();
    return {pixelWidth * 0.5f + (w.x - center.x) * k, pixelHeight * 0.5f - (w.y - center.y) * k};
  }
  Vec2 ScreenToWorld(Vec2 s) const {
    float k = PixelsPerUnit();
    return {center.x + (s.x - pixelWidth * 0.5f) / k, center.y - (s.y - pixelHeight * 0.5f) / k};
  }
};

// The view centred on `center` that shows a reference view `size` half-high on a screen of this size.
WorldView FitView(Vec2 center, float size, int pixelWidth, int pixelHeight);

}  // namespace rf
