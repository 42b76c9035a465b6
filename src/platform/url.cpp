/*
 * Judges an address by its text alone and passes it to SDL if there is a window. Open calls
 * Openable first, so a refused address goes no further, and each way out of Open logs a line.
 */
#include "platform/url.h"

#if RINGFIRE_WINDOW
#include <SDL.h>
#endif

#include <cctype>
#include <string_view>

#include "platform/display.h"
#include "platform/log.h"

namespace rf::Url {

namespace {
// The length of the address's http(s) scheme with its "://", or 0.
size_t SchemeLength(std::string_view a) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (a.size() < scheme.size()) continue;
    bool same = true;
    for (size_t i = 0; i < scheme.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(a[i])) == scheme[i];
    if (same) return scheme.size();
  }
  return 0;
}
}  // namespace

bool Openable(const std::string& address) {
  size_t scheme = SchemeLength(address);
  if (scheme == 0 || scheme == address.size() || address[scheme] == '/') return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool Open(const std::string& address) {
  if (!Openable(address)) {
    log::Warning("not opening \"" + address + "\": only http:// and https:// web addresses are opened");
    return false;
  }
  if (!Display::hasWindow()) {
    log::Info("no window: not opening " + address);
    return false;
  }
#if RINGFIRE_WINDOW
  if (SDL_OpenURL(address.c_str()) != 0) {
    log::Warning("cannot open " + address + ": " + SDL_GetError());
    return false;
  }
#endif
  log::Info("opened " + address);
  return true;
}

}  // namespace rf::Url
