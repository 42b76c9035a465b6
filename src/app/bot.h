#pragma once
// The autoplayer (--bot): plays a run by writing into the frame's input, as
// a person's hands would. It aims at the nearest enemy and fires when one is
// in the gun's reach, keeps its distance from the nearest enemies, dashes
// out of a crowd, and walks to pickups when nothing is close. It reads the
// scene only through what a player would see, and draws no random numbers,
// so a bot run is as repeatable as the seed.
#include "platform/engine.h"
#include "platform/input.h"

namespace rf::app {

class Bot {
 public:
  // Tuning of the bot's habits (world units).
  float keepDistance = 3.5f;   // wanted distance to the nearest enemy
  float crowdRadius = 1.6f;    // enemies this close count toward a crowd
  int crowdSize = 3;           // a crowd this big (or a hit coming) makes it dash
  float pickupReach = 12.0f;   // pickups it goes for
  float homeRadius = 4.0f;     // beyond this from the arena centre it leans back in

  // Writes this frame's moves into `input` (after the devices were read).
  void Drive(Engine& engine, InputState& input);

  int dashes() const { return dashes_; }

 private:
  int dashes_ = 0;
  long long lastDashFrame_ = -1000;
};

}  // namespace rf::app
