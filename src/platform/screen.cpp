/*
 * Keeps the screen size as two process-wide integers that the static accessors share.
 */
#include "platform/screen.h"

namespace rf {
namespace {
int gWidth = 1280, gHeight = 720;
}

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int w, int h) {
  gWidth = w < 1 ? 1 : w;
  gHeight = h < 1 ? 1 : h;
}

}  // namespace rf
