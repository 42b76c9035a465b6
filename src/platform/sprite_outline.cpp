/*
 * Appends the outline of a sprite shape, centred on the origin, to a caller's list without
 * clearing it. SpriteOutline picks the generator by shape; points run from +x towards +y, and the
 * closing edge back to the first point is implied. DropRepeatedPoints is a separate pass for
 * outlines whose arcs meet in the same spot.
 */
#include "platform/sprite_outline.h"

#include <algorithm>
#include <cmath>

namespace rf {

void EllipseOutline(Vec2 radii, int segments, std::vector<Vec2>& out) {
  for (int i = 0; i < segments; ++i) {
    float a = kPi * 2 * i / segments;
    out.push_back({std::cos(a) * radii.x, std::sin(a) * radii.y});
  }
}

namespace {
// Four quarter circles of radius `rad` inside the corners, from the +x +y one round.
void RoundedBox(Vec2 half, float rad, int segments, std::vector<Vec2>& out) {
  // 32 segments give 8 steps per corner, 36 points in all.
  int cs = std::clamp(segments / 4, 3, 12);
  const Vec2 cc[4] = {{half.x - rad, half.y - rad},
                      {-half.x + rad, half.y - rad},
                      {-half.x + rad, -half.y + rad},
                      {half.x - rad, -half.y + rad}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= cs; ++i) {
      float a = (90.0f * k + 90.0f * i / cs) * kDeg2Rad;
      out.push_back(cc[k] + Vec2{std::cos(a), std::sin(a)} * rad);
    }
}

// A bar along x with half-circle ends of radius half.y.
void Capsule(Vec2 half, int segments, std::vector<Vec2>& out) {
  // When the shape is taller than it is long, `run` is 0 and both ends form one circle of radius
  // half.y.
  float r = half.y, run = std::max(0.0f, half.x - r);
  int cs = std::max(6, segments / 2);
  for (int i = 0; i <= cs; ++i) {
    float a = -kPi * 0.5f + kPi * i / cs;
    out.push_back({run + std::cos(a) * r, std::sin(a) * r});
  }
  for (int i = 0; i <= cs; ++i) {
    float a = kPi * 0.5f + kPi * i / cs;
    out.push_back({-run + std::cos(a) * r, std::sin(a) * r});
  }
}
}  // namespace

void SpriteOutline(const SpriteOutlineShape& s, int segments, std::vector<Vec2>& out) {
  Vec2 half = s.half;
  switch (s.shape) {
    case SpriteShape::Image:
    case SpriteShape::Box: {
      // Limited to half the shorter side, so opposite corners cannot overlap.
      float rad = std::clamp(s.cornerRadius, 0.0f, std::min(half.x, half.y));
      if (rad <= 0) {
        out.insert(out.end(), {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
      } else {
        RoundedBox(half, rad, segments, out);
      }
      break;
    }
    case SpriteShape::Circle:
    case SpriteShape::Ring:
      EllipseOutline(half, segments, out);
      break;
    case SpriteShape::Polygon:
      for (int i = 0; i < s.sides; ++i) {
        // The quarter turn puts the first corner on the +y axis.
        float a = kPi * 0.5f + kPi * 2 * i / s.sides;
        out.push_back({std::cos(a) * half.x, std::sin(a) * half.y});
      }
      break;
    case SpriteShape::Star:
      for (int i = 0; i < s.points * 2; ++i) {
        float a = kPi * 0.5f + kPi * i / s.points;
        // Odd points are the inner ones: 5 points make 10 vertices, 36 degrees apart.
        float k = i % 2 ? s.innerRatio : 1.0f;
        out.push_back({std::cos(a) * half.x * k, std::sin(a) * half.y * k});
      }
      break;
    case SpriteShape::Capsule:
      Capsule(half, segments, out);
      break;
  }
}

void DropRepeatedPoints(std::vector<Vec2>& pts, float minGap) {
  size_t kept = 0;
  for (size_t i = 0; i < pts.size(); ++i)
    if (kept == 0 || Distance(pts[kept - 1], pts[i]) > minGap) pts[kept++] = pts[i];
  pts.resize(kept);
  while (pts.size() > 1 && Distance(pts.back(), pts.front()) <= minGap) pts.pop_back();
}

}  // namespace rf
