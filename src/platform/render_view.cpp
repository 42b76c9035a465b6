#include "platform/render_view.h"

#include "platform/camera.h"

namespace rf {

WorldView CurrentWorldView(int pixelWidth, int pixelHeight) {
  WorldView v;
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  if (Camera* cam = Camera::main(); cam && cam->orthographicSize > 0) {
    v.center = cam->position();
    v.size = cam->orthographicSize;
  }
  return v;
}

}  // namespace rf
