#pragma once
// What the run controller and the enemies need of the player character, in
// one place: find it, hurt it, freeze it, read its drop multipliers. Works
// with whatever implements IPlayerCharacter (the player controller, or the
// tests' stand-in).
#include "platform/object.h"
#include "platform/scene.h"
#include "player/player_character.h"

namespace rf::PlayerLink {

// The player's root object in `scene`, or null.
GameObject* FindPlayer(Scene& scene);
// Hurts the player whose component sits on `object` (a "Player Hitbox"
// collider's parent); false when there is no player there.
bool DamagePlayer(GameObject* object, float damage);
// Freezes (stop = true: no input, invulnerable) or releases the player.
void StopPlayer(Scene& scene, bool stop);
// The drop multipliers of the player on `player` (neutral without one).
DropFactors GetDropFactors(GameObject* player);

}  // namespace rf::PlayerLink
