#pragma once
// The geometry of a sprite's shape (SpriteRenderer, render_data.h): its
// outline as a closed ring of points, in the sprite's own units, centred on
// the origin, before the object's flip, scale and rotation. No drawing here;
// the renderer maps the points to the screen and fills or bands them.
#include <vector>

#include "platform/render_data.h"
#include "platform/vec2.h"

namespace rf {

// What of a sprite decides its outline.
struct SpriteOutlineShape {
  SpriteShape shape = SpriteShape::Circle;
  Vec2 half{0.5f, 0.5f};    // half the size
  float cornerRadius = 0;   // Box (and Image, drawn as a box without its picture)
  int sides = 6;            // Polygon
  int points = 5;           // Star
  float innerRatio = 0.5f;  // Star
};

// Appends the outline of `s` to `out`, once round. `segments` is how many
// points a whole ellipse gets (a rounded corner a quarter of them, a capsule's
// end half); a circle, ring or ellipse has exactly that many.
void SpriteOutline(const SpriteOutlineShape& s, int segments, std::vector<Vec2>& out);
// Appends an ellipse of radii `radii` in `segments` points, from +x towards +y.
void EllipseOutline(Vec2 radii, int segments, std::vector<Vec2>& out);
// Drops each point within `minGap` of the one kept before it, then the last
// ones back within `minGap` of the first (corners that meet, as in a capsule
// as long as it is thick, would give zero-length edges).
void DropRepeatedPoints(std::vector<Vec2>& pts, float minGap);

}  // namespace rf
