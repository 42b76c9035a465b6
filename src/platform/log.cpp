/*
 * Turns each message into one "[level] message" line and hands it to up to three outputs: stderr,
 * the open log file and the capture queue. Info, Warning and Error all go through Write, which
 * holds one mutex while it serves the outputs. The setters change the same shared State under that
 * mutex, so a new setting takes effect between two lines and never in the middle of one. The mutex
 * is not recursive, so nothing may log while holding it.
 */
#include "platform/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

namespace rf::log {
namespace {

// How many captured lines are kept; older ones are dropped first.
constexpr size_t kCaptureLimit = 1000;

struct State {
  std::mutex mutex;
  FILE* file = nullptr;
  Level stderrLevel = Level::Info;
  bool capture = false;
  bool stderrOn = true;
  std::deque<std::string> captured;
};

// Never destroyed, so objects torn down at exit can still log.
State& GetState() {
  static State* state = new State;
  return *state;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "info";
}

// "2024-05-01 14:03:59.042", local time.
std::string Timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part within the second: 42 ms past it prints as ".042".
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char buf[32];
  size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  // Starts at the 19 characters strftime wrote, over its terminator; with ".042" and a new
  // terminator that uses 24 of the 32 bytes.
  std::snprintf(buf + n, sizeof buf - n, ".%03d", static_cast<int>(millis));
  return buf;
}

}  // namespace

void Write(Level level, std::string_view message) {
  std::string line = "[";
  line += LevelName(level);
  line += "] ";
  line += message;

  State& s = GetState();
  std::lock_guard lock(s.mutex);
  // Levels compare in the order they are declared, so a threshold of Warning lets Warning and
  // Error through.
  if (s.stderrOn && level >= s.stderrLevel) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
  if (s.file) {
    std::string stamped = Timestamp() + " " + line + "\n";
    std::fwrite(stamped.data(), 1, stamped.size(), s.file);
    // Flushed line by line so a crash leaves everything up to it in the file.
    std::fflush(s.file);
  }
  if (s.capture) {
    // The line is moved away here, so this output has to come after the two that read it.
    s.captured.push_back(std::move(line));
    if (s.captured.size() > kCaptureLimit) s.captured.pop_front();
  }
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

bool SetFile(const std::string& path) {
  FILE* opened = nullptr;
  if (!path.empty()) {
    opened = std::fopen(path.c_str(), "a");
    if (!opened) {
      // Logged before the lock is taken, since Write locks the same mutex. The previous file stays
      // open and in use.
      Error("cannot open log file " + path);
      return false;
    }
  }
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  // Closed under the lock, so no Write on another thread can still be using the old handle.
  if (s.file) std::fclose(s.file);
  s.file = opened;
  return true;
}

void SetStderrLevel(Level level) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

void SetStderrEnabled(bool on) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.stderrOn = on;
}

void SetCapture(bool on) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  // Turning capture off keeps the lines already held; ClearCaptured drops them.
  s.capture = on;
}

std::vector<std::string> Captured() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  // A copy, so the caller can read it while other threads go on logging.
  return {s.captured.begin(), s.captured.end()};
}

void ClearCaptured() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.captured.clear();
}

}  // namespace rf::log
