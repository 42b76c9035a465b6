#include "platform/url.h"

#include "platform/log.h"

namespace rf::Url {

// Placeholder until the system's opener is wired in.
bool Open(const std::string& address) {
  log::Info("would open " + address);
  return false;
}

}  // namespace rf::Url
