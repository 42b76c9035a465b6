#pragma once
// The rule of the enemies that keep their distance and attack from there:
// where to stand, and when the player is near enough to attack.
#include "platform/vec2.h"

namespace rf {

class Enemy;

namespace keep_distance {
// Where an enemy at `self` stands to keep `radius` from the player at
// `player`: on the line between them, on its own side. An enemy right on
// the player steps out to the right.
Vec2 Target(Vec2 self, Vec2 player, float radius);
// Whether an enemy at `self` is close enough to attack the player at `player`.
bool InRange(Vec2 self, Vec2 player, float radius);
// The signed smallest turn from `from` to `to`, in degrees (-180, 180].
float DeltaAngle(float from, float to);
// One frame of an enemy that attacks from afar: it walks to keep `radius`
// from the player and runs the enemy's own frame; true when its charged
// shot is to go now (the player in reach), which spends the charge.
bool Frame(Enemy& self, float radius, bool& charged);
}  // namespace keep_distance

}  // namespace rf
