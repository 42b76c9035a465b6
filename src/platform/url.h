#pragma once
// Opening a web address in the system's browser (or, on a phone, the app
// that handles it). Only http and https addresses are opened, and only by
// a game with a window: a headless run logs the address and opens nothing.
#include <string>

namespace rf::Url {

// Whether `address` is one Open would hand to the system: "http://" or
// "https://" (in any case), a host, and no spaces or control characters.
bool Openable(const std::string& address);

// Asks the system to open `address`; false (and a line in the log) when it
// is not an http(s) address, there is no window, or the system could not open it.
bool Open(const std::string& address);

}  // namespace rf::Url
