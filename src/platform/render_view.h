#pragma once
// How the world maps onto the screen for drawing: the main camera's view
// (platform/camera.h), or, in a scene without a camera, a view 5 units high
// either side of the origin. The view's height in world units is kept at any
// window size; the width follows the aspect.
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

// The view of the running engine's main camera for a screen of this size.
WorldView CurrentWorldView(int pixelWidth, int pixelHeight);

}  // namespace rf
