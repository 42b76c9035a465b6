#include "app/journal.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace rf::app {
namespace {
std::string Hex(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", bits);
  return buf;
}
bool FromHex(const std::string& s, float& v) {
  if (s.empty() || s.size() > 8) return false;
  char* end = nullptr;
  unsigned long bits = std::strtoul(s.c_str(), &end, 16);
  if (*end != '\0') return false;
  uint32_t b = static_cast<uint32_t>(bits);
  std::memcpy(&v, &b, sizeof v);
  return true;
}
template <class A>
std::string Mask(const A& keys) {
  uint64_t m = 0;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i]) m |= uint64_t{1} << i;
  std::ostringstream s;
  s << std::hex << m;
  return s.str();
}
template <class A>
bool FromMask(const std::string& text, A& keys) {
  if (text.empty()) return false;
  char* end = nullptr;
  unsigned long long m = std::strtoull(text.c_str(), &end, 16);
  if (*end != '\0') return false;
  if (m >> keys.size()) return false;
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = (m >> i) & 1;
  return true;
}
constexpr const char* kMagic = "ringfire-input";
}  // namespace

std::string FormatInputLine(const InputState& in) {
  std::ostringstream s;
  s << Mask(in.held) << ' ' << Mask(in.pressed) << ' ' << Mask(in.released) << ' ' << Hex(in.moveStick.x) << ' '
    << Hex(in.moveStick.y) << ' ' << Hex(in.aimStick.x) << ' ' << Hex(in.aimStick.y) << ' ' << (in.hasGamepad ? 1 : 0)
    << ' ' << Hex(in.pointerScreen.x) << ' ' << Hex(in.pointerScreen.y) << ' '
    << ((in.pointerPresent ? 1 : 0) | (in.pointerHeld ? 2 : 0) | (in.pointerPressed ? 4 : 0) |
        (in.pointerReleased ? 8 : 0))
    << ' ' << in.touches.size();
  for (auto& t : in.touches)
    s << ' ' << t.id << ' ' << Hex(t.screen.x) << ' ' << Hex(t.screen.y) << ' ' << static_cast<int>(t.phase);
  return s.str();
}

bool ParseInputLine(const std::string& line, InputState& in, std::string& error) {
  std::istringstream s(line);
  std::string held, pressed, released, mx, my, ax, ay, px, py;
  int pad = 0, flags = 0;
  size_t touches = 0;
  if (!(s >> held >> pressed >> released >> mx >> my >> ax >> ay >> pad >> px >> py >> flags >> touches)) {
    error = "expected 12 fields (keys, sticks, pointer, touch count)";
    return false;
  }
  InputState out;
  if (!FromMask(held, out.held) || !FromMask(pressed, out.pressed) || !FromMask(released, out.released)) {
    error = "bad key mask";
    return false;
  }
  if (!FromHex(mx, out.moveStick.x) || !FromHex(my, out.moveStick.y) || !FromHex(ax, out.aimStick.x) ||
      !FromHex(ay, out.aimStick.y) || !FromHex(px, out.pointerScreen.x) || !FromHex(py, out.pointerScreen.y)) {
    error = "bad number (expected the hexadecimal bits of a float)";
    return false;
  }
  if (touches > 64) {
    error = "too many touches";
    return false;
  }
  out.hasGamepad = pad != 0;
  out.pointerPresent = flags & 1;
  out.pointerHeld = flags & 2;
  out.pointerPressed = flags & 4;
  out.pointerReleased = flags & 8;
  for (size_t i = 0; i < touches; ++i) {
    Touch t;
    std::string tx, ty;
    int phase = 0;
    long long id = 0;
    if (!(s >> id >> tx >> ty >> phase) || !FromHex(tx, t.screen.x) || !FromHex(ty, t.screen.y) || phase < 0 ||
        phase > 3) {
      error = "bad touch " + std::to_string(i);
      return false;
    }
    t.id = id;
    t.phase = static_cast<Touch::Phase>(phase);
    out.touches.push_back(t);
  }
  std::string extra;
  if (s >> extra) {
    error = "unexpected \"" + extra + "\" at the end";
    return false;
  }
  // Everything the devices write is replaced; window state (focus, quit) is not journalled.
  out.focusLost = in.focusLost;
  out.quitRequested = in.quitRequested;
  in = std::move(out);
  return true;
}

JournalWriter::JournalWriter(const std::string& path, uint64_t seed) : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw std::runtime_error("--record: cannot write \"" + path + "\"");
  out_ << kMagic << " 1 seed " << seed << "\n";
}

void JournalWriter::Write(const InputState& input) { out_ << FormatInputLine(input) << "\n"; }

void JournalWriter::Flush() {
  out_.flush();
  if (!out_) throw std::runtime_error("--record: writing \"" + path_ + "\" failed");
}

JournalReader::JournalReader(const std::string& path, uint64_t seed) : path_(path), in_(path) {
  if (!in_) throw std::runtime_error("--replay: cannot read \"" + path + "\"");
  std::string header;
  std::getline(in_, header);
  std::istringstream h(header);
  std::string magic, seedWord;
  int version = 0;
  unsigned long long fileSeed = 0;
  if (!(h >> magic >> version >> seedWord >> fileSeed) || magic != kMagic || seedWord != "seed")
    throw std::runtime_error("--replay: \"" + path + "\" line 1: not an input journal (expected \"" + kMagic +
                             " 1 seed N\")");
  if (version != 1)
    throw std::runtime_error("--replay: \"" + path + "\" line 1: journal version " + std::to_string(version) +
                             " is not supported (only 1)");
  if (fileSeed != seed)
    throw std::runtime_error("--replay: \"" + path + "\" was recorded with --seed " + std::to_string(fileSeed) +
                             ", not " + std::to_string(seed));
}

bool JournalReader::Read(InputState& input) {
  std::string line;
  if (!done_ && std::getline(in_, line) && !line.empty()) {
    std::string error;
    if (!ParseInputLine(line, input, error))
      throw std::runtime_error("--replay: \"" + path_ + "\" line " + std::to_string(frame_ + 2) + ": " + error);
    ++frame_;
    return true;
  }
  done_ = true;
  InputState idle;
  idle.focusLost = input.focusLost;
  idle.quitRequested = input.quitRequested;
  for (size_t i = 0; i < kKeyCount; ++i) idle.released[i] = input.held[i];
  input = idle;
  return false;
}

CommandLineFeed::CommandLineFeed(const Options& options) {
  if (options.bot) bot_ = std::make_unique<Bot>();
  if (!options.replay.empty()) replay_ = std::make_unique<JournalReader>(options.replay, options.seed);
  if (!options.record.empty()) record_ = std::make_unique<JournalWriter>(options.record, options.seed);
}

void CommandLineFeed::Feed(Engine& engine, InputState& input) {
  if (replay_)
    replay_->Read(input);
  else if (bot_)
    bot_->Drive(engine, input);
  if (record_) record_->Write(input);
}

void CommandLineFeed::Finish() {
  if (record_) record_->Flush();
}

}  // namespace rf::app
