#pragma once
// What the menus hand each other across a scene change.
namespace rf {

struct GameState {
  // Set by the result menu's leaderboard button: the start menu opens the
  // leaderboard when it next starts, once.
  static inline bool ActivateLeaderboardInMenu = false;
};

}  // namespace rf
