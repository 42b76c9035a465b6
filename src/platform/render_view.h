#pragma once
// How the world maps onto the screen for drawing: the main camera's view
// (platform/camera.h), or, in a scene without a camera, a view 5 units high
// either side of the origin. The camera's whole reference view is always
// shown, fitted to the screen (world_view.h FitView).
#include "platform/world_view.h"

namespace rf {

// The view of the running engine's main camera for a screen of this size,
// shaken by the camera's draw offset.
WorldView CurrentWorldView(int pixelWidth, int pixelHeight);

}  // namespace rf
