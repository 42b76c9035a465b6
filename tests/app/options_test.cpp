// The command line: every option lands in its field, and a bad or clashing
// command line says what is wrong.
#include "app/options.h"

#include <gtest/gtest.h>

namespace rf::app {
namespace {

TEST(Options, EveryOptionLandsInItsField) {
  // This line avoids pairs that clash: --seconds, --replay, --screenshot and --chapter are parsed
  // separately below, since --frames, --record, --headless and --scene Horde rule them out here.
  ParseResult r =
      ParseOptions({"--headless", "--summary", "--bot",   "--fullscreen",  "-h",         "--seed",   "42",
                    "--frames",   "600",       "--scene", "Horde",         "--data-dir", "d",        "--content",
                    "c",          "--record",  "in.txt",  "--dump-tuning", "Weapon",     "--screen", "800x1200"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless && o.summary && o.bot && o.fullscreen && o.help);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.frames, 600);
  // Not given, so it keeps -1, a value the parser refuses as input; 0 would be a legal length.
  EXPECT_EQ(o.seconds, -1);
  EXPECT_EQ(o.scene, "Horde");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.record, "in.txt");
  EXPECT_EQ(o.replay, "");
  EXPECT_EQ(o.dumpTuning, "Weapon");
  EXPECT_EQ(o.screenWidth, 800);
  EXPECT_EQ(o.screenHeight, 1200);
  // 0 means no chapter was given, which is why "--chapter 0" is an error in the test below.
  EXPECT_EQ(o.chapter, 0);
  EXPECT_EQ(ParseOptions({"--chapter", "3", "--scene", "GamePlay"}).options.chapter, 3);
  EXPECT_EQ(ParseOptions({"--chapter", "endless"}).options.chapter, kEndlessChapter);

  // Takes the options left out above, and the long form of -h.
  ParseResult w = ParseOptions({"--help", "--seconds", "2.5", "--screenshot", "s.png", "--replay", "in.txt"});
  ASSERT_EQ(w.error, "");
  EXPECT_TRUE(w.options.help);
  EXPECT_FALSE(w.options.headless || w.options.seedGiven);
  EXPECT_EQ(w.options.seconds, 2.5);
  EXPECT_EQ(w.options.screenshot, "s.png");
  EXPECT_EQ(w.options.replay, "in.txt");
  // 2.5 seconds at 60 frames a second make 150 frames.
  EXPECT_EQ(FrameBudget(w.options), 150);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  // Builds the whole expected message around the offending value, so the screen cases differ only
  // in their input.
  auto kBadScreen = [](const std::string& v) {
    return "--screen: \"" + v + "\" is not a size WIDTHxHEIGHT of whole numbers from 1 to 16384";
  };
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The screen sizes each break the rule differently: no height, a width of 0 (0x600 is not read
  // as hexadecimal), a minus sign, text after the height, and a width above 16384. Options given
  // last without a value, and pairs that exclude each other, have their own messages.
  const Case cases[] = {
      {{"--scene"}, "--scene needs a value"},
      {{"--headless", "--dump-tuning"}, "--dump-tuning needs a value"},
      {{"--seed", "-3"}, "--seed: \"-3\" is not a whole number >= 0"},
      {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number >= 0"},
      {{"--seconds", "-1"}, "--seconds: \"-1\" is not a number >= 0"},
      {{"--fast"}, "unknown option \"--fast\" (see --help)"},
      {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
      {{"--record", "a", "--replay", "b"}, "give --record or --replay, not both"},
      {{"--headless", "--screenshot", "s.png"}, "--screenshot needs the window: drop --headless"},
      {{"--screen", "800"}, kBadScreen("800")},
      {{"--screen", "0x600"}, kBadScreen("0x600")},
      {{"--screen", "-8x6"}, kBadScreen("-8x6")},
      {{"--screen", "8x6x"}, kBadScreen("8x6x")},
      {{"--screen", "99999x6"}, kBadScreen("99999x6")},
      {{"--chapter", "0"}, "--chapter: \"0\" is neither a chapter number from 1 nor \"endless\""},
      {{"--chapter", "two"}, "--chapter: \"two\" is neither a chapter number from 1 nor \"endless\""},
      {{"--chapter", "2", "--replay", "j"}, "give --chapter or --replay, not both (a journal holds its chapter)"},
      {{"--chapter", "2", "--scene", "Menu"}, "--chapter starts a run: it goes with --scene GamePlay or no --scene"},
  };
  // The whole message is compared, so rewording one in the parser means changing it here too. A
  // failure prints the first argument, so each case needs at least one.
  for (const Case& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace rf::app
