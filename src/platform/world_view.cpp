#include "platform/world_view.h"

namespace rf {

WorldView FitView(Vec2 center, float size, int pixelWidth, int pixelHeight) {
  WorldView v;
  v.center = center;
  // A screen of no pixels (a minimised window) is taken as one pixel a side.
  v.pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
  v.pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
  float aspect = static_cast<float>(v.pixelWidth) / static_cast<float>(v.pixelHeight);
  v.size = aspect < kReferenceAspect ? size * kReferenceAspect / aspect : size;
  return v;
}

}  // namespace rf
