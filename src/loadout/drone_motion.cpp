/*
 * Stateless helpers that turn positions, time and tuning values into a drone's next position,
 * picture offset or aim angle.
 */
#include "loadout/drone_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/exact_math.h"
#include "platform/random.h"

namespace rf::drone_motion {

Vec2 EaseToward(Vec2 position, Vec2 target, float deltaTime, float rate) {
  // The clamp keeps a long frame from overshooting: 0.5 s at rate 4 gives 2, cut to 1, which lands
  // exactly on the target.
  float k = std::clamp(deltaTime * rate, 0.0f, 1.0f);
  return position + (target - position) * k;
}

Vec2 FallBackPoint(const GameObject& player, float radius) {
  int a = Random::Range(0, 360);
  return player.TransformPoint(Vec2::FromAngleDeg(static_cast<float>(a)) * radius);
}

void Hover(GameObject& body, Vec2 rest, float amplitude, double time, float phase) {
  GameObject* parent = body.parent();
  Vec2 restWorld = parent ? parent->TransformPoint(rest) : rest;
  float lift = amplitude * static_cast<float>(exact::Sin(time * 3.0 + phase));
  body.SetPosition(restWorld + Vec2{0, lift});
}

float AngleTo(Vec2 from, Vec2 to) {
  Vec2 d = to - from;
  return exact::Atan2(d.y, d.x) * 57.29578f;
}

}  // namespace rf::drone_motion
