/*
 * Stores a box as two corners and computes everything else from them on demand. Nothing orders the
 * corners: with min above max, sizes turn negative and Contains is false for every point.
 */
#pragma once
// An axis-aligned rectangle in world units (or pixels), min corner and max corner.
#include "platform/vec2.h"

namespace rf {

struct Rect {
  Vec2 min, max;
  constexpr Vec2 center() const { return (min + max) * 0.5f; }
  constexpr Vec2 size() const { return max - min; }
  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr bool Overlaps(const Rect& o) const {
    // Rectangles that merely touch count as overlapping.
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  static constexpr Rect FromCenter(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace rf
