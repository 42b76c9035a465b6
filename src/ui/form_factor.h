#pragma once
// Whether the game runs on a phone or on a desktop: a few menu entries only
// make sense on one of them (quitting, window or full screen, the key table).
namespace rf {

#if defined(__ANDROID__)
inline constexpr bool kOnPhone = true;
#else
inline constexpr bool kOnPhone = false;
#endif

}  // namespace rf
