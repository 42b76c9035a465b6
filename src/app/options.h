#pragma once
// Command-line options of the executables.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rf::app {

struct Options {
  bool headless = false;
  uint64_t seed = 1;
  bool seedGiven = false;
  long long frames = -1;   // -1: run until quit
  double seconds = -1;     // simulated game time at 60 frames per second
  std::string scene;       // "" = the game's first scene
  std::string dataDir;     // "" = the per-user data folder
  std::string contentDir;  // "" = the built-in content folder
  bool summary = false;
  bool help = false;
  std::string screenshot;  // PNG of the last frame
  bool bot = false;
  std::string record, replay;  // input journal
  std::string dumpTuning;      // print a component type's tuning defaults and exit
  bool fullscreen = false;
  int screenWidth = 0, screenHeight = 0;  // --screen WxH; 0: the backend's own size
  int chapter = 0;                        // --chapter N (1 = the first chapter); 0: the stored one
  std::string recordsServer;              // --records-server URL; "": the content's address
  bool leaderboard = false;               // print the leaderboard and exit
};
inline constexpr int kEndlessChapter = -1;  // --chapter endless

struct ParseResult {
  Options options;
  std::string error;  // non-empty: what was wrong
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
// A screenshot asked for without --frames or --seconds is of this frame (two
// seconds in, once the scene has settled), and the game then exits.
inline constexpr long long kScreenshotFrame = 120;
// Frames to run: from --frames or --seconds; with neither, kScreenshotFrame
// for a screenshot, else -1 (until quit).
long long FrameBudget(const Options& o);

}  // namespace rf::app
