#pragma once
// Opening a web address in the system's browser (or, on a phone, the app
// that handles it). Only http and https addresses are opened.
#include <string>

namespace rf::Url {

// Asks the system to open `address`; false (and a line in the log) when it
// is not an http(s) address or the system could not open it.
bool Open(const std::string& address);

}  // namespace rf::Url
