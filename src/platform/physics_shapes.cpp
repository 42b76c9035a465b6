// Shape geometry of the physics world: building world shapes from colliders,
// exact overlap, penetration and ray tests.
//
// Requirements
//   * Shapes that touch overlap: a gap up to kTouch still counts, so a
//     collider resting on the edge of a trigger is inside it.
//   * Penetration gives a unit normal from the first shape to the second
//     and the depth to move them apart; two circles on one centre part
//     along +y, the same every time.
//   * Ray casts report the first entry in [0, 1]; a start inside is a hit
//     at 0 with the normal against the ray.
//   * The answers depend only on the shapes, never on earlier calls.
//
// Assumptions: a shape's core is a point, a segment or a convex polygon of
// four corners counter-clockwise, and its bounds are up to date.
//
// Algorithm: every shape is a core grown by a radius, so every test is a
// distance between cores against the sum of the radii. Points and segments
// are measured here; a box core against another core is the least distance
// of a corner of one to a side of the other, or zero when the cores cross
// or one holds the other (our own code, so its arithmetic is the same on
// every CPU). When the cores themselves overlap, the axis of least overlap among their edge
// normals gives the penetration. A ray is clipped against a box's four
// sides, and met with the end circles and flat sides of a capsule.
//
// Data: Shape (physics_shapes.h): up to four core points, a radius, bounds.
#include "platform/physics_shapes.h"

#include <algorithm>
#include <cmath>

namespace rf::phys {
namespace {

constexpr float kTouch = 1e-5f;  // shapes this close count as touching

// Closest point on segment ab to p.
Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float l2 = ab.SqrLength();
  if (l2 <= 1e-12f) return a;
  float t = Clamp01(Dot(p - a, ab) / l2);
  return a + ab * t;
}

// Closest points between segments p1q1 and p2q2.
void ClosestSegmentSegment(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2, Vec2& c1, Vec2& c2) {
  Vec2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrLength(), e = d2.SqrLength(), f = Dot(d2, r);
  float s, t;
  if (a <= 1e-12f && e <= 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= 1e-12f) {
    s = 0;
    t = Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= 1e-12f) {
      t = 0;
      s = Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// True when segments p1q1 and p2q2 cross at a point inside both (touching
// ends and collinear overlaps are left to the corner-side distances).
bool SegmentsCross(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2) {
  float d1 = Cross(q2 - p2, p1 - p2), d2 = Cross(q2 - p2, q1 - p2);
  float d3 = Cross(q1 - p1, p2 - p1), d4 = Cross(q1 - p1, q2 - p1);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// True when p is strictly inside the counter-clockwise convex core s (four
// corners); a flat core holds nothing.
bool StrictlyInside(const Shape& s, Vec2 p) {
  for (int i = 0; i < s.n; ++i)
    if (!(Cross(s.v[(i + 1) % s.n] - s.v[i], p - s.v[i]) > 0)) return false;
  return true;
}

// Side i of a core: the segment from corner i to the next (a point is a
// side of no length, a segment is one side).
int SideCount(const Shape& s) { return s.n == 4 ? 4 : 1; }
void Side(const Shape& s, int i, Vec2& from, Vec2& to) {
  from = s.v[i];
  to = s.n == 4 ? s.v[(i + 1) % 4] : s.v[s.n - 1];
}

// Distance between two convex cores, at least one a box: zero with a shared
// point when they cross or one holds a corner of the other, else the least
// distance of a corner of one to a side of the other.
float PolygonDistance(const Shape& a, const Shape& b, Vec2& pa, Vec2& pb) {
  for (int i = 0; i < SideCount(a); ++i)
    for (int k = 0; k < SideCount(b); ++k) {
      Vec2 a0, a1, b0, b1;
      Side(a, i, a0, a1);
      Side(b, k, b0, b1);
      if (SegmentsCross(a0, a1, b0, b1)) {
        ClosestSegmentSegment(a0, a1, b0, b1, pa, pb);
        pb = pa;
        return 0;
      }
    }
  for (int i = 0; i < b.n; ++i)
    if (a.n == 4 && StrictlyInside(a, b.v[i])) {
      pa = pb = b.v[i];
      return 0;
    }
  for (int i = 0; i < a.n; ++i)
    if (b.n == 4 && StrictlyInside(b, a.v[i])) {
      pa = pb = a.v[i];
      return 0;
    }
  float best = 3.4e38f;
  auto consider = [&](Vec2 p, Vec2 from, Vec2 to, bool pOnA) {
    Vec2 q = ClosestOnSegment(from, to, p);
    float d = (q - p).SqrLength();
    if (d < best) {
      best = d;
      pa = pOnA ? p : q;
      pb = pOnA ? q : p;
    }
  };
  for (int k = 0; k < SideCount(b); ++k) {
    Vec2 from, to;
    Side(b, k, from, to);
    for (int i = 0; i < a.n; ++i) consider(a.v[i], from, to, true);
  }
  for (int i = 0; i < SideCount(a); ++i) {
    Vec2 from, to;
    Side(a, i, from, to);
    for (int k = 0; k < b.n; ++k) consider(b.v[k], from, to, false);
  }
  return std::sqrt(best);
}

// Distance between the cores of two shapes, with the closest points.
float CoreDistance(const Shape& a, const Shape& b, Vec2& pa, Vec2& pb) {
  if (a.n <= 2 && b.n <= 2) {
    if (a.n == 1 && b.n == 1) {
      pa = a.v[0];
      pb = b.v[0];
    } else if (a.n == 1) {
      pa = a.v[0];
      pb = ClosestOnSegment(b.v[0], b.v[1], pa);
    } else if (b.n == 1) {
      pb = b.v[0];
      pa = ClosestOnSegment(a.v[0], a.v[1], pb);
    } else {
      ClosestSegmentSegment(a.v[0], a.v[1], b.v[0], b.v[1], pa, pb);
    }
    return (pb - pa).Length();
  }
  return PolygonDistance(a, b, pa, pb);
}

// Separating-axis fallback when the cores overlap: the axis of least overlap
// among the edge normals of both cores, pointing from a to b.
void SatPenetration(const Shape& a, const Shape& b, Vec2& normal, float& depth) {
  float best = 1e30f;
  Vec2 bestN{0, 1};
  auto tryAxes = [&](const Shape& s) {
    int edges = s.n == 4 ? 2 : (s.n == 2 ? 1 : 0);
    for (int i = 0; i < edges; ++i) {
      Vec2 e = s.v[(i + 1) % s.n] - s.v[i];
      Vec2 n = Vec2{e.y, -e.x}.Normalized();
      if (n.SqrLength() == 0) continue;
      float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
      for (int k = 0; k < a.n; ++k) {
        float p = Dot(a.v[k], n);
        amin = std::min(amin, p);
        amax = std::max(amax, p);
      }
      for (int k = 0; k < b.n; ++k) {
        float p = Dot(b.v[k], n);
        bmin = std::min(bmin, p);
        bmax = std::max(bmax, p);
      }
      amin -= a.r;
      amax += a.r;
      bmin -= b.r;
      bmax += b.r;
      // Push b along +n by (amax - bmin) or along -n by (bmax - amin).
      float plus = amax - bmin, minus = bmax - amin;
      if (plus < best) {
        best = plus;
        bestN = n;
      }
      if (minus < best) {
        best = minus;
        bestN = -n;
      }
    }
  };
  tryAxes(a);
  tryAxes(b);
  if (best >= 1e29f) {  // two points or parallel degenerate cores
    Vec2 d = b.center() - a.center();
    bestN = d.SqrLength() > 1e-12f ? d.Normalized() : Vec2{0, 1};
    best = a.r + b.r;
  }
  normal = bestN;
  depth = best;
}

// Ray p + t d against a circle: first t >= 0 where it enters.
bool RayCircle(Vec2 c, float r, Vec2 p, Vec2 d, float& t) {
  Vec2 m = p - c;
  float a = d.SqrLength();
  if (a <= 1e-12f) return false;
  float b = Dot(m, d), cc = m.SqrLength() - r * r;
  float disc = b * b - a * cc;
  if (disc < 0) return false;
  float tt = (-b - std::sqrt(disc)) / a;
  if (tt < 0 || tt > 1) return false;
  t = tt;
  return true;
}

}  // namespace

Vec2 Shape::center() const {
  Vec2 s{};
  for (int i = 0; i < n; ++i) s += v[i];
  return s / static_cast<float>(n);
}

void Shape::Translate(Vec2 d) {
  for (int i = 0; i < n; ++i) v[i] += d;
  box.min += d;
  box.max += d;
}

void UpdateBounds(Shape& s) {
  Vec2 lo = s.v[0], hi = s.v[0];
  for (int i = 1; i < s.n; ++i) {
    lo = {std::min(lo.x, s.v[i].x), std::min(lo.y, s.v[i].y)};
    hi = {std::max(hi.x, s.v[i].x), std::max(hi.y, s.v[i].y)};
  }
  s.box = {lo - Vec2{s.r, s.r}, hi + Vec2{s.r, s.r}};
}

Shape MakeCircle(Vec2 c, float r) {
  Shape s;
  s.kind = ColliderShape::Circle;
  s.n = 1;
  s.v[0] = c;
  s.r = std::fabs(r);
  UpdateBounds(s);
  return s;
}

Shape MakeCapsule(Vec2 c, Vec2 size, CapsuleDirection dir, float deg) {
  Vec2 sz{std::fabs(size.x), std::fabs(size.y)};
  float r, half;
  Vec2 axis;
  if (dir == CapsuleDirection::Vertical) {
    r = sz.x * 0.5f;
    half = std::max(0.0f, sz.y * 0.5f - r);
    axis = Vec2{0, 1}.Rotated(deg);
  } else {
    r = sz.y * 0.5f;
    half = std::max(0.0f, sz.x * 0.5f - r);
    axis = Vec2{1, 0}.Rotated(deg);
  }
  Shape s;
  s.kind = ColliderShape::Capsule;
  s.r = r;
  if (half <= 0) {
    s.n = 1;
    s.v[0] = c;
  } else {
    s.n = 2;
    s.v[0] = c - axis * half;
    s.v[1] = c + axis * half;
  }
  UpdateBounds(s);
  return s;
}

Shape MakeBox(Vec2 c, Vec2 h, float deg) {
  Shape s;
  s.kind = ColliderShape::Box;
  s.n = 4;
  s.r = 0;
  h = {std::fabs(h.x), std::fabs(h.y)};
  Vec2 ax = Vec2{1, 0}.Rotated(deg) * h.x, ay = Vec2{0, 1}.Rotated(deg) * h.y;
  if (deg == 0) {
    ax = {h.x, 0};
    ay = {0, h.y};
  }
  s.v[0] = c - ax - ay;
  s.v[1] = c + ax - ay;
  s.v[2] = c + ax + ay;
  s.v[3] = c - ax + ay;
  UpdateBounds(s);
  return s;
}

bool Overlap(const Shape& a, const Shape& b) {
  if (!a.box.Overlaps(b.box)) return false;
  float rr = a.r + b.r + kTouch;
  if (a.n == 1 && b.n == 1) return (a.v[0] - b.v[0]).SqrLength() <= rr * rr;
  Vec2 pa, pb;
  return CoreDistance(a, b, pa, pb) <= rr;
}

bool ContainsPoint(const Shape& s, Vec2 p) {
  if (!s.box.Contains(p)) return false;
  return Overlap(s, MakeCircle(p, 0));
}

bool Penetration(const Shape& a, const Shape& b, Vec2& normal, float& depth) {
  if (!a.box.Overlaps(b.box)) return false;
  Vec2 pa, pb;
  float d = CoreDistance(a, b, pa, pb);
  float rr = a.r + b.r;
  if (d > rr) return false;
  if (d > 1e-4f) {
    normal = (pb - pa) / d;
    depth = rr - d;
    return true;
  }
  if (a.n == 1 && b.n == 1) {
    // Same centre: any direction will do, as long as it is the same every time.
    normal = Vec2{0, 1};
    depth = rr;
    return true;
  }
  SatPenetration(a, b, normal, depth);
  return depth > 0;
}

bool RayCast(const Shape& s, Vec2 p, Vec2 d, float& t, Vec2& normal) {
  if (ContainsPoint(s, p)) {
    t = 0;
    normal = -d.Normalized();
    return true;
  }
  float best = 2;
  Vec2 bestN{};
  auto consider = [&](float tt, Vec2 n) {
    if (tt < best) {
      best = tt;
      bestN = n;
    }
  };
  if (s.n == 4) {
    // Clip the ray against the four half-planes of the box (counter-clockwise).
    float tin = 0, tout = 1;
    Vec2 nin{};
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) {
      Vec2 e = s.v[(i + 1) % 4] - s.v[i];
      Vec2 n = Vec2{e.y, -e.x}.Normalized();
      if (n.SqrLength() == 0) continue;
      float num = Dot(n, s.v[i] - p), den = Dot(n, d);
      if (den == 0) {
        if (num < 0) ok = false;
      } else if (den < 0) {
        float tt = num / den;
        if (tt > tin) {
          tin = tt;
          nin = n;
        }
      } else {
        tout = std::min(tout, num / den);
      }
      if (tin > tout) ok = false;
    }
    if (ok && nin.SqrLength() > 0) consider(tin, nin);
  } else {
    float tt;
    for (int i = 0; i < s.n; ++i)
      if (RayCircle(s.v[i], s.r, p, d, tt)) consider(tt, (p + d * tt - s.v[i]).Normalized());
    if (s.n == 2) {
      // The two flat sides of the capsule.
      Vec2 axis = s.v[1] - s.v[0];
      Vec2 n = Vec2{-axis.y, axis.x}.Normalized();
      for (float side : {1.0f, -1.0f}) {
        Vec2 off = n * (s.r * side);
        Vec2 a = s.v[0] + off, b = s.v[1] + off;
        Vec2 e = b - a;
        float den = Cross(d, e);
        if (std::fabs(den) < 1e-12f) continue;
        float tt2 = Cross(a - p, e) / den;
        float u = Cross(a - p, d) / den;
        if (tt2 >= 0 && tt2 <= 1 && u >= 0 && u <= 1 && Dot(d, n * side) < 0) consider(tt2, n * side);
      }
    }
  }
  if (best > 1) return false;
  t = best;
  normal = bestN;
  return true;
}

Pose WorldPose(const GameObject& o) {
  Pose p;
  Vec2 lp = o.localPosition();
  float lr = o.localRotation();
  Vec2 ls = o.localScale();
  if (!o.parent()) {
    p.pos = lp;
    p.scale = ls;
    p.TurnTo(lr);
  } else {
    Pose pp = WorldPose(*o.parent());
    p.pos = pp.Apply(lp);
    p.scale = {pp.scale.x * ls.x, pp.scale.y * ls.y};
    p.TurnTo(pp.rot + lr);
  }
  return p;
}

ShapeParams ParamsOf(const Collider& c) {
  ShapeParams p;
  p.offset = c.offset;
  p.kind = c.shape();
  switch (p.kind) {
    case ColliderShape::Circle:
      p.size = {static_cast<const CircleCollider&>(c).radius, 0};
      break;
    case ColliderShape::Box:
      p.size = static_cast<const BoxCollider&>(c).size;
      break;
    case ColliderShape::Capsule:
      p.size = static_cast<const CapsuleCollider&>(c).size;
      p.direction = static_cast<const CapsuleCollider&>(c).direction;
      break;
  }
  return p;
}

Shape ColliderWorldShape(const Collider& c) { return ShapeFromPose(ParamsOf(c), WorldPose(c.gameObject())); }

Shape WorldShape(const ShapeParams& c, const GameObject& o) { return ShapeFromPose(c, WorldPose(o)); }

Shape ShapeFromPose(const Collider& c, const Pose& p) { return ShapeFromPose(ParamsOf(c), p); }

Shape ShapeFromPose(const ShapeParams& c, const Pose& p) {
  Vec2 center = p.Apply(c.offset);
  switch (c.kind) {
    case ColliderShape::Circle: {
      float k = std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
      return MakeCircle(center, c.size.x * k);
    }
    case ColliderShape::Box:
      return MakeBox(center, {c.size.x * 0.5f * p.scale.x, c.size.y * 0.5f * p.scale.y}, p.rot);
    case ColliderShape::Capsule:
      return MakeCapsule(center, {c.size.x * p.scale.x, c.size.y * p.scale.y}, c.direction, p.rot);
  }
  return MakeCircle(center, 0);
}

}  // namespace rf::phys
