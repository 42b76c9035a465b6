// The input journal: its line format, where every field of a frame's input
// comes back exactly and malformed lines say what is wrong; and, through the
// executable, a replay of a recorded run ends in the same state, and a bad
// journal is refused with the reason.
#include "app/journal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game_process.h"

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
  const char* lines[] = {"",
                         "1 0 0",
                         "zz 0 0 0 0 0 0 0 0 0 0 0",
                         "1 0 0 3f800000 0 0 0 0 0 0 0 1",
                         "1 0 0 3f800000 0 0 0 0 0 0 0 0 extra",
                         "ffffffffff 0 0 0 0 0 0 0 0 0 0 0"};
  for (const char* line : lines) {
    InputState in;
    std::string error;
    EXPECT_FALSE(ParseInputLine(line, in, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
}  // namespace rf::app

namespace rf::testing_app {
namespace {

TEST(CombatRun, AReplayEndsInTheSameStateAsTheRecordedRun) {
  std::string journal = Tmp("bot-run.journal");
  GameRun recorded = Play("record", "--bot --seed 3 --seconds 20 --record " + journal);
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  GameRun replayed = Play("replay", "--seed 3 --seconds 20 --replay " + journal);
  ASSERT_EQ(replayed.code, 0) << replayed.out;
  EXPECT_EQ(recorded.summary["state_hash"], replayed.summary["state_hash"]);
  EXPECT_EQ(recorded.summary["kills"], replayed.summary["kills"]);
  GameRun plain = Play("plain", "--bot --seed 3 --seconds 20");
  EXPECT_EQ(plain.summary["state_hash"], recorded.summary["state_hash"]) << "recording changes nothing";
  GameRun idle = Play("idle", "--seed 3 --seconds 20");
  EXPECT_NE(idle.summary["state_hash"], recorded.summary["state_hash"]) << "the inputs matter";
}

TEST(CombatRun, BadJournalsAreRefusedWithTheReason) {
  std::string wrongSeed = Tmp("seed.journal");
  GameRun rec = Play("seed", "--bot --seed 4 --frames 10 --record " + wrongSeed);
  ASSERT_EQ(rec.code, 0) << rec.out;
  std::string garbage = Tmp("garbage.journal");
  {
    std::ofstream f(garbage);
    f << "ringfire-input 1 seed 1\n0 0 0 zz\n";
  }
  std::string notOne = Tmp("notone.journal");
  {
    std::ofstream f(notOne);
    f << "hello\n";
  }
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--seed 5 --replay " + wrongSeed, "was recorded with --seed 4, not 5"},
      {"--seed 1 --replay " + garbage, "line 2: expected 12 fields"},
      {"--seed 1 --replay " + notOne, "line 1: not an input journal"},
      {"--seed 1 --replay " + Tmp("missing.journal"), "cannot read"},
  };
  for (const Case& c : cases) {
    GameRun r = Play("bad", c.args + " --frames 5");
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
}  // namespace rf::testing_app
