#pragma once
// The input journal: --record FILE writes the player's input of every frame,
// --replay FILE plays it back in place of the devices, so the same journal
// gives the same run (and the same state hash) on any profile and screen.
//
// File (version 3): a header line
// "ringfire-input 3 seed <N> scene "<name>" prefs <count>" (the scene the run started in),
// then <count> lines `pref "<key>" "<value>"`: every stored preference the
// run may read, as it stood when the run began (everything but the settings
// that only change what shows or sounds, and the player's name and phone).
// Key and value are quoted, with \\, \" and \xHH (any byte below 0x20 and
// 0x7f) escaped. A value is kept as its text, which every getter of the store
// reads exactly as the value it came from. Then one line per frame:
//   <held bits> <pressed bits> <released bits> <move x> <move y> <aim x> <aim y>
//   <pad> <pointer x> <pointer y> <pointer flags> <touch count> [<id> <x> <y> <phase>]...
// Bits are hexadecimal key masks (bit i = Key i); floats are written as the
// hexadecimal of their bits, so they come back exactly.
// The pointer flags are 1 present, 2 held, 4 pressed, 8 released, and 16 for a
// frame in which the window lost focus (which pauses the game).
// Versions 1 ("ringfire-input 1 seed <N>", no prefs, replayed on a copy of
// the replaying profile) and 2 (no scene) still replay, from "GamePlay", the
// scene every run started in then.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/bot.h"
#include "app/options.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"

namespace rf::app {

// A journal's header: the run's seed and the stored preferences it began with.
struct JournalHeader {
  int version = 3;
  uint64_t seed = 1;
  std::string scene;                                       // where the run started
  std::vector<std::pair<std::string, std::string>> prefs;  // key, value as text; in the store's key order
};

// True for a stored key a journal leaves out: a setting that only changes
// what shows or sounds (volumes, damage numbers, camera shake, resolution) or
// the player's identity (name, phone). A replay takes those from the
// replaying profile.
bool IsProfileOnlyPref(std::string_view key);
// The preferences of `store` a journal records (all but the profile-only ones).
std::vector<std::pair<std::string, std::string>> RecordedPrefs(PrefStore& store);
// The store a replay runs on, in memory so the replay never changes a saved
// profile: the profile-only keys of `profile` (when there is one), then the
// header's preferences. For a version-1 journal, which has none, a copy of
// the whole profile.
std::unique_ptr<PrefStore> ReplayStore(const JournalHeader& header, PrefStore* profile);

class JournalWriter {
 public:
  // Throws std::runtime_error naming the file when it cannot be written.
  explicit JournalWriter(const std::string& path);
  // Call once, before the first frame.
  void WriteHeader(const JournalHeader& header);
  void Write(const InputState& input);
  void Flush();

 private:
  std::string path_;
  std::ofstream out_;
};

class JournalReader {
 public:
  // Reads the header. Throws std::runtime_error naming the file and the
  // line when it is missing or not a journal.
  explicit JournalReader(const std::string& path);
  const JournalHeader& header() const { return header_; }
  // Puts the next frame's input into `input`; once the journal has run out,
  // an idle input (nothing held). False from then on.
  bool Read(InputState& input);
  long long frames() const { return frame_; }
  bool exhausted() const { return done_; }

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  void ReadHeader();
  std::string path_;
  std::ifstream in_;
  JournalHeader header_;
  long long line_ = 0;  // lines read so far
  long long frame_ = 0;
  bool done_ = false;
};

// The input feed the options ask for: a replay (--replay) replaces the
// devices' input, the bot (--bot) drives it, and a recording (--record)
// writes down whatever the frame then gets. The engine calls Feed every
// frame, after the devices were read, before anything runs.
class CommandLineFeed final : public InputFeed {
 public:
  // `replay` and `record` (either may be null) belong to the caller and outlive the feed.
  CommandLineFeed(const Options& options, JournalReader* replay, JournalWriter* record);
  void Feed(Engine& engine, InputState& input) override;
  // Call when the loop ends (flushes the recording).
  void Finish();
  Bot* bot() { return bot_.get(); }

 private:
  std::unique_ptr<Bot> bot_;
  JournalReader* replay_ = nullptr;
  JournalWriter* record_ = nullptr;
};

// One frame's input as a journal line, and back (tests, tools). Parse returns
// false with `error` set for a malformed line.
std::string FormatInputLine(const InputState& input);
bool ParseInputLine(const std::string& line, InputState& input, std::string& error);
// A text in double quotes with \\, \" and control bytes escaped, and back
// (ReadQuoted takes one from `line` at `pos`, moving past it; false when
// there is none).
std::string Quote(std::string_view text);
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out);

}  // namespace rf::app
