#pragma once
// How the world maps onto the screen for drawing: the main camera's view
// (platform/camera.h), or, in a scene without a camera, a view 5 units high
// either side of the origin. The camera's whole reference view
// (camera.h kReferenceAspect) is always shown: on a screen at least as wide
// as the reference the view's height is kept and more shows at the sides; on
// a narrower one the width is kept and more shows above and below.
#include "platform/vec2.h"

namespace rf {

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

// The view of the running engine's main camera for a screen of this size,
// shaken by the camera's draw offset.
WorldView CurrentWorldView(int pixelWidth, int pixelHeight);
// The view centred on `center` that shows a reference view `size` half-high on a screen of this size.
WorldView FitView(Vec2 center, float size, int pixelWidth, int pixelHeight);

}  // namespace rf
