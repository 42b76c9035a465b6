#pragma once
// How every drone moves: it eases toward its place beside the player, flies
// off to a point around the player when it is sent away, and its picture
// bobs gently while it hovers. Drones set their position directly; they
// have no physics body.
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

namespace drone_motion {

// One frame's ease toward `target`: position + (target - position) x
// clamp(deltaTime x rate, 0, 1).
Vec2 EaseToward(Vec2 position, Vec2 target, float deltaTime, float rate);

// The point a dismissed drone flies to: a whole angle a drawn uniformly in
// 0..359 degrees, the point (cos a, sin a) x radius in the player's frame.
Vec2 FallBackPoint(const GameObject& player, float radius);

// Puts the hovering picture `body` at its rest place `rest` (local to its
// parent) raised by a small bob of `amplitude` at game time `time`; `phase`
// keeps drones side by side out of step. The bob is vertical on screen
// even when the drone is turned.
void Hover(GameObject& body, Vec2 rest, float amplitude, double time, float phase);

// The angle in degrees of the direction from `from` to `to`.
float AngleTo(Vec2 from, Vec2 to);

}  // namespace drone_motion

}  // namespace rf
