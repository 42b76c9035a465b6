#pragma once
// The size of the screen (the window, or the phone's display) in pixels.
// The window backend sets it when the window opens or changes size; the
// headless backend leaves the default of 1280 x 720.
namespace rf {

class Screen {
 public:
  static int width();
  static int height();
  // Width over height.
  static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
  // Sizes below 1 pixel are taken as 1.
  static void SetSize(int width, int height);
};

}  // namespace rf
