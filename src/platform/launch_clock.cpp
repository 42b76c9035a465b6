#include "platform/launch_clock.h"

#include <chrono>

namespace rf::launch {
namespace {
// Set while the program's statics are made, before main runs.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();
}  // namespace

long long MillisecondsSince() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kLoaded).count();
}

}  // namespace rf::launch
