#include "platform/render_view.h"

#include "platform/camera.h"

namespace rf {

WorldView FitView(Vec2 center, float size, int pixelWidth, int pixelHeight) {
  WorldView v;
  v.center = center;
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  float aspect = pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
  v.size = aspect < Camera::kReferenceAspect && aspect > 0 ? size * Camera::kReferenceAspect / aspect : size;
  return v;
}

WorldView CurrentWorldView(int pixelWidth, int pixelHeight) {
  if (Camera* cam = Camera::main(); cam && cam->orthographicSize > 0)
    return FitView(cam->drawPosition(), cam->orthographicSize, pixelWidth, pixelHeight);
  WorldView v;
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  return v;
}

}  // namespace rf
