#pragma once
// The player's experience and level, as pickups, shots and companions reach
// them. The level manager (player/player_level_manager.h) implements it.
namespace rf {

class IPlayerLevel {
 public:
  virtual ~IPlayerLevel() = default;
  // The player's level: 0 at the start of a run.
  virtual int GetPlayerLevel() const = 0;
  // Collected experience (times the run's experience factor).
  virtual void GetXP(float xp) = 0;
};

}  // namespace rf
