/*
 * Turns the argument list into an Options value and works out how many frames to run. ParseOptions
 * goes through the arguments once, looking each up in a table of switches, then in a table of text
 * options, then among the options that need their value checked. It stops at the first bad
 * argument; conflicts between options are tested only after the whole list is read, so their order
 * on the command line doesn't matter. Numeric parsers accept a text only if it is used up to its
 * last character.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace rf::app {
namespace {
// from_chars stops at the first character it can't use, so the end pointer must be checked too:
// "12x" parses 12 but is refused. An empty text, a leading "+" or a space, and a number too large
// for the type fail as well.
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// A minus sign is refused, so "-1" can't wrap round to a huge seed.
bool ParseU64(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && s[0] != '-';
}
// from_chars also reads "inf" and "nan"; isfinite keeps them out, as FrameBudget later rounds the
// value to an integer.
bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
// "WxH", each a whole number from 1 to 16384.
bool ParseScreenSize(const std::string& s, int& w, int& h) {
  // Splits at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" fails because
  // "720x2" is no number.
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  long long lw = 0, lh = 0;
  if (!ParseInt(s.substr(0, x), lw) || !ParseInt(s.substr(x + 1), lh)) return false;
  // Tested while still long long, so the casts below can't lose anything. `w` and `h` are written
  // only when both sides pass.
  if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}
}  // namespace

// Keep this in step with the code: the default seed, the 60 frames a second in FrameBudget and the
// two seconds of kScreenshotFrame are repeated here as plain text.
std::string HelpText() {
  return R"(usage: ringfire [options]
  --headless          no window or audio; fixed 1/60 s frames, as fast as possible
  --seed N            seed of the run's random draws (default 1)
  --frames N          stop after N frames
  --seconds S         stop after S seconds of game time (60 frames a second)
  --scene NAME        start in this scene instead of the first one
  --data-dir DIR      keep saves and the log in DIR instead of the per-user folder
  --content DIR       read the game's content from DIR
  --summary           print one JSON line about the run at exit
  --screenshot FILE   write a PNG of the last frame and exit (window only; without
                      --frames or --seconds, the frame two seconds in)
  --fullscreen        start in fullscreen
  --screen WxH        take the screen to be W x H pixels (headless)
  --bot               let the autoplayer play
  --chapter N         start a run of chapter N (1 = the first) in the gameplay
                      scene, locked or not, and keep it as the current chapter;
                      "endless" starts the endless mode
  --record FILE       write the player's inputs of every frame to FILE
  --replay FILE       play the inputs of FILE back, with the seed and the saved
                      progress it was recorded with (--seed, if given, must match)
  --dump-tuning TYPE  print the tuning defaults of a component type as JSON
  --records-server URL  the record server's address (https://host; plain http
                      only for a loopback host)
  --leaderboard       print the top ten and, when registered, the players around
                      you, one line each, and exit (1 when the server fails)
  --help              this text
)";
}

namespace {
// The options that switch something on, and those that take a text value.
struct Flag {
  const char* name;
  // A pointer to member, so one assignment in ParseOptions serves every switch.
  bool Options::*field;
};
// A new switch needs a row here, a field in Options and a line in HelpText. Two names may share a
// field, as --help and -h do.
constexpr Flag kFlags[] = {{"--headless", &Options::headless},
                           {"--summary", &Options::summary},
                           {"--help", &Options::help},
                           {"-h", &Options::help},
                           {"--bot", &Options::bot},
                           {"--fullscreen", &Options::fullscreen},
                           {"--leaderboard", &Options::leaderboard}};
struct TextOption {
  const char* name;
  std::string Options::*field;
};
// Values of these options are stored unchecked; one that needs checking gets its own branch in
// ParseOptions instead.
constexpr TextOption kTextOptions[] = {{"--scene", &Options::scene},
                                       {"--data-dir", &Options::dataDir},
                                       {"--content", &Options::contentDir},
                                       {"--screenshot", &Options::screenshot},
                                       {"--record", &Options::record},
                                       {"--replay", &Options::replay},
                                       {"--dump-tuning", &Options::dumpTuning},
                                       {"--records-server", &Options::recordsServer}};

// Works for both tables, as their entries each have a `name`. Returns null when nothing matches.
template <class Table>
auto Find(const Table& table, const std::string& name) -> decltype(&table[0]) {
  // The whole name must match, so neither a shortened name nor "--seed=5" is found.
  for (const auto& entry : table)
    if (name == entry.name) return &entry;
  return nullptr;
}
}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Takes `i` by reference and moves it onto the value, so the loop's own ++i goes on to the next
  // option. For "--seed 7", `i` goes from 0 to 1 here and to 2 in the loop.
  auto need = [&](size_t& i, const std::string& name, std::string& value) {
    if (i + 1 >= args.size()) {
      r.error = name + " needs a value";
      return false;
    }
    value = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (const Flag* f = Find(kFlags, a))
      o.*f->field = true;
    else if (const TextOption* t = Find(kTextOptions, a)) {
      // The value goes straight into the field, so when an option is repeated the last one wins.
      if (!need(i, a, o.*t->field)) return r;
    } else if (a == "--seed") {
      if (!need(i, a, v)) return r;
      if (!ParseU64(v, o.seed)) {
        r.error = "--seed: \"" + v + "\" is not a whole number >= 0";
        return r;
      }
      // The default seed is 1, so the value alone can't tell a given "--seed 1" from none; a
      // replay has to know, as a given seed must match the journal's.
      o.seedGiven = true;
    } else if (a == "--screen") {
      if (!need(i, a, v)) return r;
      if (!ParseScreenSize(v, o.screenWidth, o.screenHeight)) {
        r.error = "--screen: \"" + v + "\" is not a size WIDTHxHEIGHT of whole numbers from 1 to 16384";
        return r;
      }
    } else if (a == "--frames") {
      if (!need(i, a, v)) return r;
      // A negative count is refused because -1 in the field means that no limit was given.
      if (!ParseInt(v, o.frames) || o.frames < 0) {
        r.error = "--frames: \"" + v + "\" is not a whole number >= 0";
        return r;
      }
    } else if (a == "--chapter") {
      if (!need(i, a, v)) return r;
      long long n = 0;
      if (v == "endless") {
        o.chapter = kEndlessChapter;
      } else if (!ParseInt(v, n) || n < 1 || n > 1000) {
        r.error = "--chapter: \"" + v + "\" is neither a chapter number from 1 nor \"endless\"";
        return r;
      } else {
        o.chapter = static_cast<int>(n);
      }
    } else if (a == "--seconds") {
      if (!need(i, a, v)) return r;
      if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
        r.error = "--seconds: \"" + v + "\" is not a number >= 0";
        return r;
      }
    } else {
      r.error = "unknown option \"" + a + "\" (see --help)";
      return r;
    }
  }
  // Both fields start at -1, so >= 0 means given, and a 0 counts too. The chain reports only the
  // first conflict it finds.
  if (o.frames >= 0 && o.seconds >= 0)
    r.error = "give --frames or --seconds, not both";
  else if (!o.record.empty() && !o.replay.empty())
    r.error = "give --record or --replay, not both";
  else if (o.chapter != 0 && !o.replay.empty())
    r.error = "give --chapter or --replay, not both (a journal holds its chapter)";
  else if (o.chapter != 0 && !o.scene.empty() && o.scene != "GamePlay")
    r.error = "--chapter starts a run: it goes with --scene GamePlay or no --scene";
  else if (o.headless && !o.screenshot.empty())
    r.error = "--screenshot needs the window: drop --headless";
  // The options are returned even with an error set, perhaps half filled, so the caller must look
  // at `error` first.
  return r;
}

// An explicit limit wins over the screenshot's default frame, and a limit of 0 stays 0.
long long FrameBudget(const Options& o) {
  if (o.frames >= 0) return o.frames;
  // Rounds to the nearest frame: 2.5 seconds give 150 frames, 0.01 seconds (0.6 frames) give 1.
  if (o.seconds >= 0) return static_cast<long long>(std::llround(o.seconds * 60.0));
  if (!o.screenshot.empty()) return kScreenshotFrame;
  return -1;
}

}  // namespace rf::app
