#include "platform/backend.h"
#include "platform/log.h"

namespace rf {

// Stand-in until the SDL window backend lands.
std::unique_ptr<Backend> MakeWindowBackend(const BackendConfig&) {
  log::Error("this build has no window backend yet; run with --headless");
  return nullptr;
}

}  // namespace rf
