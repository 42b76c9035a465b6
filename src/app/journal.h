#pragma once
// The input journal: --record FILE writes the player's input of every frame,
// --replay FILE plays it back in place of the devices, so the same seed and
// the same journal give the same run (and the same state hash).
//
// File: a text header "ringfire-input 1 seed <N>", then one line per frame:
//   <held bits> <pressed bits> <released bits> <move x> <move y> <aim x> <aim y>
//   <pad> <pointer x> <pointer y> <pointer flags> <touch count> [<id> <x> <y> <phase>]...
// Bits are hexadecimal key masks (bit i = Key i); floats are written as the
// hexadecimal of their bits, so they come back exactly.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/options.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace rf::app {

class JournalWriter {
 public:
  // Throws std::runtime_error naming the file when it cannot be written.
  JournalWriter(const std::string& path, uint64_t seed);
  void Write(const InputState& input);
  void Flush();

 private:
  std::string path_;
  std::ofstream out_;
};

class JournalReader {
 public:
  // Throws std::runtime_error naming the file (and the line) when it is
  // missing or not a journal.
  JournalReader(const std::string& path, uint64_t seed);
  // Puts the next frame's input into `input`; once the journal has run out,
  // an idle input (nothing held). False from then on.
  bool Read(InputState& input);
  long long frames() const { return frame_; }
  bool exhausted() const { return done_; }

 private:
  std::string path_;
  std::ifstream in_;
  long long frame_ = 0;
  bool done_ = false;
};

// The input feed the options ask for: a replay (--replay) replaces the
// devices' input, the bot (--bot) drives it, and a recording (--record)
// writes down whatever the frame then gets. The engine calls Feed every
// frame, after the devices were read, before anything runs.
class CommandLineFeed final : public InputFeed {
 public:
  explicit CommandLineFeed(const Options& options);
  void Feed(Engine& engine, InputState& input) override;
  // Call when the loop ends (flushes the recording).
  void Finish();
  Bot* bot() { return bot_.get(); }

 private:
  std::unique_ptr<Bot> bot_;
  std::unique_ptr<JournalReader> replay_;
  std::unique_ptr<JournalWriter> record_;
};

// One frame's input as a journal line, and back (tests, tools). Parse returns
// false with `error` set for a malformed line.
std::string FormatInputLine(const InputState& input);
bool ParseInputLine(const std::string& line, InputState& input, std::string& error);

}  // namespace rf::app
