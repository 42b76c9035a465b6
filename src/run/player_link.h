#pragma once
// What the run controller and the enemies need of the player character, in
// one place: find it, hurt it, freeze it, read its drop multipliers.
//
// Today the gameplay scene holds a stand-in player (run/stand_in_player.h).
// Switching to the real Player (player/player.h) is done here and only
// here: in player_link.cpp, look for Player first and fall back to the
// stand-in (see the comments marked "Player:").
#include "platform/object.h"
#include "platform/scene.h"

namespace rf::PlayerLink {

// The player's root object in `scene`, or null.
GameObject* FindPlayer(Scene& scene);
// Hurts the player whose component sits on `object` (a "Player Hitbox"
// collider's parent); false when there is no player there.
bool DamagePlayer(GameObject* object, float damage);
// Freezes (stop = true: no input, invulnerable) or releases the player.
void StopPlayer(Scene& scene, bool stop);

struct DropFactors {
  float itemDrops = 1;      // the player's current item-drop multiplier
  float crystalDrops = 1;   // the player's current crystal-drop multiplier
  int additionalCrystals = 0;
};
DropFactors GetDropFactors(GameObject* player);

}  // namespace rf::PlayerLink
