#pragma once
// What the window backend offers beyond Backend: reading a frame back
// (screenshots, tests) and where the world was drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/render_view.h"
#include "platform/vec2.h"

namespace rf {

struct FramePixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
  bool empty() const { return rgba.empty(); }
  Color At(int x, int y) const;
  // The mean colour of a rectangle of pixels (clipped to the frame).
  Color Mean(int x0, int y0, int x1, int y1) const;
};

// Draws the engine's current frame again and reads it back. Empty for a
// backend without a window.
FramePixels CaptureFrame(Backend& backend, Engine& engine);
// Writes the current frame as a PNG; false, with the reason logged, on failure.
bool SaveScreenshot(Backend& backend, Engine& engine, const std::string& path);
// The world view of the last drawn frame (the default view for a backend without a window).
WorldView LastWorldView(Backend& backend);

}  // namespace rf
