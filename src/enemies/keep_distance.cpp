/*
 * Steers an enemy to a point at a given radius from the player and tells, through Frame, when it
 * may attack, spending its charge in the same call.
 */
#include "enemies/keep_distance.h"

#include <cmath>

#include "enemies/enemy.h"

namespace rf {

namespace keep_distance {

Vec2 Target(Vec2 self, Vec2 player, float radius) {
  Vec2 toPlayer = player - self;
  // An enemy exactly on the player has no direction to back off in, so it is sent to player.x +
  // radius.
  Vec2 unit = toPlayer.SqrLength() > 0 ? toPlayer.Normalized() : Vec2{-1, 0};
  return player - unit * radius;
}

bool InRange(Vec2 self, Vec2 player, float radius) { return Distance(self, player) < radius + 0.5f; }

float DeltaAngle(float from, float to) {
  // fmod keeps the sign, so one turn at most brings d above -180 and up to 180: from 350 to 10,
  // -340 becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

bool Frame(Enemy& self, float radius, bool& charged) {
  GameObject* p = self.player.get();
  if (p) self.SetNavMeshTarget(Target(self.gameObject().position(), p->position(), radius));
  self.OnUpdate();
  if (!charged || !p || !InRange(self.gameObject().position(), p->position(), radius)) return false;
  charged = false;
  return true;
}

}  // namespace keep_distance

}  // namespace rf
