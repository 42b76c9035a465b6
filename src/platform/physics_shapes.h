#pragma once
// Shape geometry of the physics world (physics_shapes.cpp): world shapes of
// colliders and the exact tests between them. Game code uses physics.h and
// collider.h only.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/collider.h"
#include "platform/rect.h"
#include "platform/vec2.h"

namespace rf::phys {

// What a collider's shape is in its object's space: the fields of a circle
// (radius in size.x), box or capsule collider, and its offset.
struct ShapeParams {
  Vec2 offset;
  Vec2 size;
  ColliderShape kind = ColliderShape::Circle;
  CapsuleDirection direction = CapsuleDirection::Vertical;
};
// The collider's fields as they are now.
ShapeParams ParamsOf(const Collider& c);

// A shape in world space as a core (a point, a segment or a convex polygon,
// counter-clockwise) grown by a radius.
struct Shape {
  ColliderShape kind = ColliderShape::Circle;
  uint8_t n = 1;  // core vertices: 1 circle, 2 capsule, 4 box
  Vec2 v[4];
  float r = 0;
  Rect box;  // bounds
  Vec2 center() const;
  void Translate(Vec2 d);
};

Shape MakeCircle(Vec2 c, float r);
// A capsule of `size` centred at `c`, turned by `deg` (CapsuleCollider rules).
Shape MakeCapsule(Vec2 c, Vec2 size, CapsuleDirection dir, float deg);
Shape MakeBox(Vec2 c, Vec2 halfExtents, float deg);
void UpdateBounds(Shape& s);

// Whether two shapes overlap (touching counts).
bool Overlap(const Shape& a, const Shape& b);
bool ContainsPoint(const Shape& s, Vec2 p);
// Penetration of two overlapping shapes: the unit normal from a to b and how
// deep they overlap; false when they do not overlap.
bool Penetration(const Shape& a, const Shape& b, Vec2& normal, float& depth);
// Ray from p along d (segment p .. p + d): the first t in [0, 1] where it
// enters the shape, and the outward normal there. A start inside gives t 0.
bool RayCast(const Shape& s, Vec2 p, Vec2 d, float& t, Vec2& normal);

// World pose of an object: position, rotation (degrees) and lossy scale,
// with cos and sin of the rotation.
struct Pose {
  Vec2 pos;
  float rot = 0;
  Vec2 scale{1, 1};
  float c = 1, s = 0;
  // Sets the rotation with its cosine and sine (none needed for 0).
  void TurnTo(float deg) {
    rot = deg;
    if (deg != 0) {
      exact::SinCos(deg * kDeg2Rad, s, c);
    }
  }
  Vec2 Apply(Vec2 local) const {
    Vec2 l{local.x * scale.x, local.y * scale.y};
    return pos + Vec2{l.x * c - l.y * s, l.x * s + l.y * c};
  }
};
Pose WorldPose(const GameObject& o);
// The world shape of a collider from its object's current transform.
Shape ColliderWorldShape(const Collider& c);
// The world shape of a collider whose object is at `pose`.
Shape ShapeFromPose(const Collider& c, const Pose& pose);
Shape ShapeFromPose(const ShapeParams& c, const Pose& pose);
// The world shape of a collider from its object's current transform.
Shape WorldShape(const ShapeParams& c, const GameObject& o);
// The same for a circle, inline and into `s`: most colliders of a crowd
// are circles.
inline void PlaceCircle(const ShapeParams& c, const Pose& p, Shape& s) {
  s.kind = ColliderShape::Circle;
  s.n = 1;
  Vec2 at = p.Apply(c.offset);
  float r = std::fabs(c.size.x) * std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
  s.v[0] = at;
  s.r = r;
  s.box.min = {at.x - r, at.y - r};
  s.box.max = {at.x + r, at.y + r};
}

}  // namespace rf::phys
