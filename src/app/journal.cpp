/*
 * Records a run's input as text, one line per frame after a header with the seed, the scene and
 * the preferences, and reads it back to drive the run again. Each frame, CommandLineFeed lets a
 * replay or the bot change the input, then hands the result to the writer. FormatInputLine and
 * ParseInputLine must agree field by field, as must WriteHeader and ReadHeader. The header has to
 * be written before the first frame, because the reader expects it at the top of the file.
 * Malformed text makes the reader throw, naming the file and line.
 */
#include "app/journal.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "common/pref_keys.h"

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
  // At most eight digits, so the value fits the 32 bits of a float.
  if (s.empty() || s.size() > 8) return false;
  char* end = nullptr;
  unsigned long bits = std::strtoul(s.c_str(), &end, 16);
  if (*end != '\0') return false;
  uint32_t b = static_cast<uint32_t>(bits);
  std::memcpy(&v, &b, sizeof v);
  return true;
}
// Packs the key flags into one number, key i at bit i: keys 0 and 3 down give 1 + 8, written as 9.
// There is room for 64 keys at most.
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
  // A bit beyond the last key is refused rather than dropped. The shift is defined only while
  // there are fewer than 64 keys.
  if (m >> keys.size()) return false;
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = (m >> i) & 1;
  return true;
}
constexpr const char* kMagic = "ringfire-input";
// The pointer flags' bit for a frame in which the window lost focus (the game pauses).
constexpr int kFocusLostFlag = 16;
}  // namespace

// Writes twelve fields separated by spaces, then four more for each touch. The pointer's states
// share one number: present and held gives 1 + 2 = 3.
std::string FormatInputLine(const InputState& in) {
  std::ostringstream s;
  s << Mask(in.held) << ' ' << Mask(in.pressed) << ' ' << Mask(in.released) << ' ' << Hex(in.moveStick.x) << ' '
    << Hex(in.moveStick.y) << ' ' << Hex(in.aimStick.x) << ' ' << Hex(in.aimStick.y) << ' ' << (in.hasGamepad ? 1 : 0)
    << ' ' << Hex(in.pointerScreen.x) << ' ' << Hex(in.pointerScreen.y) << ' '
    << ((in.pointerPresent ? 1 : 0) | (in.pointerHeld ? 2 : 0) | (in.pointerPressed ? 4 : 0) |
        (in.pointerReleased ? 8 : 0) | (in.focusLost ? kFocusLostFlag : 0))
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
  // Parsed into a separate state, so a bad line leaves the caller's input as it was.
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
  out.focusLost = flags & kFocusLostFlag;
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
  // Everything the devices write is replaced, a lost focus too (it pauses the
  // game, so it is part of the run); only a request to quit is the window's.
  out.quitRequested = in.quitRequested;
  in = std::move(out);
  return true;
}

// Keeps any text on one journal line: a newline becomes \x0a, and quotes and backslashes get a
// backslash in front. Bytes from 0x80 up pass unchanged, so UTF-8 survives.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and be escaped as a control
    // character without this cast.
    auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Undoes Quote. On success pos stands just past the closing quote, so a second call reads the next
// string; on failure out may hold part of the text.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos >= line.size() || line[pos] != '"') return false;
  out.clear();
  for (size_t i = pos + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      pos = i + 1;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= line.size()) return false;
    if (line[i] == '\\' || line[i] == '"') {
      out += line[i];
    } else if (line[i] == 'x' && i + 2 < line.size()) {
      unsigned value = 0;
      auto [p, ec] = std::from_chars(line.data() + i + 1, line.data() + i + 3, value, 16);
      // Both digits must be used up: \x4g stops after the 4 and is refused.
      if (ec != std::errc() || p != line.data() + i + 3) return false;
      out += static_cast<char>(value);
      i += 2;
    } else {
      return false;
    }
  }
  return false;  // no closing quote
}

// These keys stay with the local profile: RecordedPrefs leaves them out, and ReplayStore takes
// them from the profile.
bool IsProfileOnlyPref(std::string_view key) {
  static constexpr const char* kProfileOnly[] = {
      prefs::kMusicVolume,           prefs::kSfxVolume,       prefs::kDamageCounterActivation,
      prefs::kCameraShakeActivition, prefs::kResolationLevel, prefs::kWidthResolation,
      prefs::kHeightResolation,      prefs::kPlayerName,      prefs::kPlayerNumberPhone};
  for (const char* k : kProfileOnly)
    if (key == k) return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> RecordedPrefs(PrefStore& store) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::string& key : store.Keys())
    if (!IsProfileOnlyPref(key)) {
      // Fetched first, because the next line moves the key away.
      std::string value = store.GetString(key);
      out.emplace_back(std::move(key), std::move(value));
    }
  return out;
}

// A version 1 journal carries no preferences, so the whole profile stands in for them. Later
// versions take only the profile-only keys from it, so progress missing from the journal stays
// missing in the replay. The journal's own values go in last and win.
std::unique_ptr<PrefStore> ReplayStore(const JournalHeader& header, PrefStore* profile) {
  auto store = PrefStore::InMemory("a replay never changes the saved profile");
  if (profile)
    for (const std::string& key : profile->Keys())
      if (header.version == 1 || IsProfileOnlyPref(key)) store->SetString(key, profile->GetString(key));
  for (auto& [key, value] : header.prefs) store->SetString(key, value);
  return store;
}

JournalWriter::JournalWriter(const std::string& path) : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw std::runtime_error("--record: cannot write \"" + path + "\"");
}

void JournalWriter::WriteHeader(const JournalHeader& header) {
  out_ << kMagic << " 3 seed " << header.seed << " scene " << Quote(header.scene) << " prefs " << header.prefs.size()
       << "\n";
  for (auto& [key, value] : header.prefs) out_ << "pref " << Quote(key) << ' ' << Quote(value) << "\n";
}

void JournalWriter::Write(const InputState& input) { out_ << FormatInputLine(input) << "\n"; }

// A failed write leaves the stream in its failed state, so this one check also catches errors from
// earlier Write calls.
void JournalWriter::Flush() {
  out_.flush();
  if (!out_) throw std::runtime_error("--record: writing \"" + path_ + "\" failed");
}

JournalReader::JournalReader(const std::string& path) : path_(path), in_(path) {
  if (!in_) throw std::runtime_error("--replay: cannot read \"" + path + "\"");
  ReadHeader();
}

void JournalReader::Fail(const std::string& what) const {
  throw std::runtime_error("--replay: \"" + path_ + "\" line " + std::to_string(line_) + ": " + what);
}

namespace {
// A whole number >= 0 and nothing else.
bool ParseCount(const std::string& text, uint64_t& out) {
  // from_chars takes no sign or leading space and reports overflow; the pointer test below refuses
  // trailing text such as 12x.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

void JournalReader::ReadHeader() {
  std::string header;
  std::getline(in_, header);
  line_ = 1;
  std::istringstream h(header);
  std::string magic, version, seedWord, seed, prefsWord, count, extra;
  h >> magic >> version >> seedWord >> seed;
  if (magic != kMagic || seedWord != "seed" || (version != "1" && version != "2" && version != "3"))
    Fail(magic == kMagic && seedWord == "seed"
             ? "journal version " + version + " is not supported (only 1, 2 and 3)"
             : std::string("not an input journal (expected \"") + kMagic + " 3 seed N scene \"NAME\" prefs N\")");
  // The check above lets through one-digit versions only.
  header_.version = version[0] - '0';
  if (!ParseCount(seed, header_.seed)) Fail("the seed \"" + seed + "\" is not a whole number >= 0");
  // Journals before version 3 were all recorded from the run's own scene.
  header_.scene = "GamePlay";
  if (header_.version == 3) {
    std::string sceneWord, rest;
    h >> sceneWord >> std::ws;
    std::getline(h, rest);
    size_t pos = 0;
    if (sceneWord != "scene" || !ReadQuoted(rest, pos, header_.scene) || header_.scene.empty())
      Fail("expected scene \"NAME\" after the seed");
    // The name may contain spaces, so it was cut from the raw rest of the line; what follows goes
    // back into the stream. From "Horde" prefs 2, pos is 7 and " prefs 2" remains. The clear is
    // needed because getline reached the end of the stream, and further reads would fail.
    h.str(rest.substr(pos));
    h.clear();
  }
  uint64_t prefs = 0;
  if (header_.version >= 2) {
    h >> prefsWord >> count;
    if (prefsWord != "prefs" || !ParseCount(count, prefs)) Fail("expected \"prefs N\" after the seed");
  }
  if (h >> extra) Fail("unexpected \"" + extra + "\" at the end of the header");
  for (uint64_t i = 0; i < prefs; ++i) {
    std::string line, key, value;
    if (!std::getline(in_, line))
      Fail("the header promises " + count + " prefs, the file ends after " + std::to_string(i));
    ++line_;
    // Starts just past the five characters of the "pref " prefix.
    size_t pos = 5;
    if (line.compare(0, 5, "pref ") != 0 || !ReadQuoted(line, pos, key) || !ReadQuoted(line, pos, value) ||
        line.find_first_not_of(' ', pos) != std::string::npos)
      Fail("expected pref \"KEY\" \"VALUE\"");
    header_.prefs.emplace_back(std::move(key), std::move(value));
  }
}

// An empty line ends the replay just as the end of the file does, and done_ keeps later lines from
// being read. From then on the input is idle, except that lost focus and quit requests still come
// from the caller's state.
bool JournalReader::Read(InputState& input) {
  std::string line;
  if (!done_ && std::getline(in_, line) && !line.empty()) {
    std::string error;
    ++line_;
    if (!ParseInputLine(line, input, error)) Fail(error);
    ++frame_;
    return true;
  }
  done_ = true;
  InputState idle;
  idle.focusLost = input.focusLost;
  idle.quitRequested = input.quitRequested;
  // Keys still held by the last frame are reported as released, so nothing stays stuck down. This
  // must read input.held before input is overwritten.
  for (size_t i = 0; i < kKeyCount; ++i) idle.released[i] = input.held[i];
  input = idle;
  return false;
}

// Both pointers may be null: no replay, no recording.
CommandLineFeed::CommandLineFeed(const Options& options, JournalReader* replay, JournalWriter* record)
    : replay_(replay), record_(record) {
  if (options.bot) bot_ = std::make_unique<Bot>();
}

// A replay takes precedence over the bot; with neither, the input passes through as it came.
// Recording comes last, so the journal holds what the game receives, also when a replay is
// recorded again.
void CommandLineFeed::Feed(Engine& engine, InputState& input) {
  if (replay_)
    replay_->Read(input);
  else if (bot_)
    bot_->Drive(engine, input);
  if (record_) record_->Write(input);
}

// Call this at the end of a run: Write does not check the stream, so a failed recording is
// reported only here.
void CommandLineFeed::Finish() {
  if (record_) record_->Flush();
}

}  // namespace rf::app
