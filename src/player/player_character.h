#pragma once
// The player character as the run controller and the enemies need it: hurt
// it, freeze it, read its drop multipliers. The player controller
// (player/player.h) implements it; so does the tests' stand-in player.
namespace rf {

class GameObject;

// What an enemy's drops depend on.
struct DropFactors {
  float itemDrops = 1;     // the player's current item-drop multiplier
  float crystalDrops = 1;  // the player's current crystal-drop multiplier
  int additionalCrystals = 0;
};

class IPlayerCharacter {
 public:
  virtual ~IPlayerCharacter() = default;
  // The player's root object.
  virtual GameObject& PlayerObject() = 0;
  virtual void GetDamage(float damage) = 0;
  // True at a stage's end (freeze, invulnerable), false when the next starts.
  virtual void StopPlayer(bool stop) = 0;
  virtual DropFactors GetDropFactors() const = 0;
};

}  // namespace rf
