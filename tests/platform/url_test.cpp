// Web addresses: only http and https ones are handed to the system, and a
// run without a window opens nothing at all; each refusal is in the log.
#include "platform/url.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/log.h"

namespace rf {
namespace {

// Holds log capture on for its lifetime and starts it empty, so a test sees only lines logged
// since construction. The destructor switches capture off without restoring an earlier state, so
// two of these must not overlap.
struct LogCapture {
  LogCapture() {
    log::SetCapture(true);
    log::ClearCaptured();
  }
  ~LogCapture() { log::SetCapture(false); }
  bool Has(const std::string& part) const {
    for (const std::string& line : log::Captured())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(Url, AnythingButAWebAddressIsRefusedAndLogged) {
  const char* refused[] = {
      "",
      "example.com",
      "ftp://example.com/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "http://",
      "https:///path-without-a-host",
      "http:/example.com",
      "https://example.com/a b",
      "https://example.com/\n--flag",
      " https://example.com",
      "httpx://example.com",
  };
  for (const char* address : refused) {
    SCOPED_TRACE(std::string("\"") + address + "\"");
    // Built anew for each address: a warning left from the one before would otherwise satisfy the
    // check below.
    LogCapture log;
    EXPECT_FALSE(Url::Openable(address));
    EXPECT_FALSE(Url::Open(address));
    EXPECT_TRUE(log.Has("[warning] not opening")) << "the log says why";
  }
  // The upper-case scheme has to pass too, as the scheme is compared without regard to case.
  for (const char* address : {"http://example.com", "https://example.com/store?id=7", "HTTPS://Example.com"})
    EXPECT_TRUE(Url::Openable(address)) << address;
}

TEST(Url, WithoutAWindowNothingIsOpened) {
  // Fatal on purpose: the address below is a valid one, and only the missing window keeps it from
  // being opened.
  ASSERT_FALSE(Display::hasWindow());
  LogCapture log;
  EXPECT_FALSE(Url::Open("https://example.com/"));
  EXPECT_TRUE(log.Has("no window: not opening https://example.com/"));
}

}  // namespace
}  // namespace rf
