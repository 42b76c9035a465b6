// The input journal's line format: every field of a frame's input comes back
// exactly, and malformed lines say what is wrong.
#include <gtest/gtest.h>

#include "app/journal.h"

namespace rf::app {
namespace {

TEST(Journal, ALineRoundTripsEveryRecordedField) {
  InputState in;
  in.SetKey(Key::MoveUp, true);
  in.SetKey(Key::Dash, true);
  in.released[static_cast<size_t>(Key::Fire)] = true;
  in.moveStick = {0.1f, -0.70710677f};
  in.aimStick = {1e-7f, -0.0f};
  in.hasGamepad = true;
  in.pointerScreen = {640.5f, 12.25f};
  in.pointerPresent = in.pointerHeld = true;
  in.touches.push_back({7, {10, 20}, Touch::Phase::Moved});
  in.touches.push_back({9, {30.5f, 1}, Touch::Phase::Ended});
  InputState back;
  std::string error;
  ASSERT_TRUE(ParseInputLine(FormatInputLine(in), back, error)) << error;
  EXPECT_EQ(back.held, in.held);
  EXPECT_EQ(back.pressed, in.pressed);
  EXPECT_EQ(back.released, in.released);
  EXPECT_EQ(back.moveStick, in.moveStick);
  EXPECT_EQ(back.aimStick, in.aimStick);
  EXPECT_EQ(back.pointerScreen, in.pointerScreen);
  EXPECT_TRUE(back.hasGamepad && back.pointerPresent && back.pointerHeld);
  EXPECT_FALSE(back.pointerPressed);
  ASSERT_EQ(back.touches.size(), 2u);
  EXPECT_EQ(back.touches[1].id, 9);
  EXPECT_EQ(back.touches[1].phase, Touch::Phase::Ended);
  EXPECT_EQ(back.touches[1].screen, (Vec2{30.5f, 1}));
}

TEST(Journal, MalformedLinesAreRefused) {
  const char* lines[] = {"", "1 0 0", "zz 0 0 0 0 0 0 0 0 0 0 0", "1 0 0 3f800000 0 0 0 0 0 0 0 1",
                         "1 0 0 3f800000 0 0 0 0 0 0 0 0 extra", "ffffffffff 0 0 0 0 0 0 0 0 0 0 0"};
  for (const char* line : lines) {
    InputState in;
    std::string error;
    EXPECT_FALSE(ParseInputLine(line, in, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
}  // namespace rf::app
