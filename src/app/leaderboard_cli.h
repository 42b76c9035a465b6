#pragma once
// "ringfire --leaderboard": the leaderboard on the terminal, without a
// window or a scene.
#include "app/options.h"

namespace rf::app {

// Asks the record server for the top ten and, when this profile is
// registered, the players around it; prints the lines the leaderboard
// screen would show and returns 0. On any failure prints one line saying
// why to stderr and returns 1.
int PrintLeaderboard(const Options& options);

}  // namespace rf::app
