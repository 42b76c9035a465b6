/*
 * Holds one frame of device input that BeginFrame empties, while the text request and aim origin
 * last until set again.
 */
#include "platform/input_extra.h"

namespace rf::InputExtra {
namespace {
Frame frame;
bool wanted = false;
Vec2 origin{-1, -1};
}  // namespace

Frame& Current() { return frame; }
void BeginFrame() { frame = Frame{}; }
void WantText(bool on) { wanted = on; }
bool textWanted() { return wanted; }
void SetAimOrigin(Vec2 screen) { origin = screen; }
Vec2 aimOrigin() { return origin; }

}  // namespace rf::InputExtra
