/*
 * Tests whether a world point lies within a radius of a spot or a line segment that moves with its
 * object.
 */
#include "enemies/danger_zone.h"

#include <algorithm>

#include "platform/tuning.h"

namespace rf {

void DangerZone::Tune(Tuner& t) {
  // The tuner sees the shape as a bool, so it is filled from shape before and turned back after.
  capsule_ = shape == Shape::Capsule;
  t("radius", radius, Range{0, 1000})("offset", offset, Range{-1000, 1000})("end", end, Range{-1000, 1000})(
      "capsule", capsule_)("active", active);
  shape = capsule_ ? Shape::Capsule : Shape::Circle;
}

bool DangerZone::Contains(Vec2 point) const {
  if (!active || !gameObject().activeInHierarchy()) return false;
  const GameObject& o = gameObject();
  Vec2 a = o.TransformPoint(offset);
  if (shape == Shape::Circle) return (point - a).SqrLength() <= radius * radius;
  Vec2 b = o.TransformPoint(end);
  Vec2 ab = b - a;
  float len2 = Dot(ab, ab);
  // Nearest place on the segment, held to its ends: for a = (0, 0), b = (10, 0) and point (12, 1),
  // 1.2 becomes 1 and the distance is taken from b. A segment of no length acts as a circle.
  float t = len2 > 0 ? std::clamp(Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (point - (a + ab * t)).SqrLength() <= radius * radius;
}

}  // namespace rf
