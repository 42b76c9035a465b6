#pragma once
// How the game writes a span of time: minutes, " : ", then two-digit
// seconds ("2 : 05" for 125 seconds), as every player reads a clock.
#include <string>

namespace rf {

// `totalSeconds` below 0 shows as 0.
std::string MinutesSecondsText(long long totalSeconds);

}  // namespace rf
