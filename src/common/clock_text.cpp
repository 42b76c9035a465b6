/*
 * Formats seconds as a clock text without wrapping minutes into hours, so 3600 gives "60 : 00".
 */
#include "common/clock_text.h"

#include <cstdio>

namespace rf {

std::string MinutesSecondsText(long long totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld : %02lld", totalSeconds / 60, totalSeconds % 60);
  return text;
}

}  // namespace rf
