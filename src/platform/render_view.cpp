/*
 * Fits the view to the main camera; without one of positive orthographicSize, returns a default
 * WorldView with the pixel size filled in.
 */
#include "platform/render_view.h"

#include "platform/camera.h"

namespace rf {

WorldView CurrentWorldView(int pixelWidth, int pixelHeight) {
  if (Camera* cam = Camera::main(); cam && cam->orthographicSize > 0)
    return FitView(cam->drawPosition(), cam->orthographicSize, pixelWidth, pixelHeight);
  WorldView v;
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  return v;
}

}  // namespace rf
