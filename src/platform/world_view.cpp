#include "platform/world_view.h"

namespace rf {

WorldView FitView(Vec2 center, float size, int pixelWidth, int pixelHeight) {
  WorldView v;
  v.center = center;
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  float aspect = pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
  v.size = aspect < kReferenceAspect && aspect > 0 ? size * kReferenceAspect / aspect : size;
  return v;
}

}  // namespace rf
