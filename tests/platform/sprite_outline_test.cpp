// The outlines of the sprite shapes: how many corners, how far out, going
// round once with the area the shape has, and the clean-up of points that
// coincide.
#include "platform/sprite_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rf {
namespace {

// Shoelace area: positive when the points go round from +x towards +y.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

TEST(SpriteOutline, EachShapeHasItsCornersReachAndAreaAndGoesRoundOnce) {
  constexpr int kSegments = 32;
  struct Case {
    const char* name;
    SpriteOutlineShape shape;
    size_t points;
    Vec2 reach;  // the largest |x| and |y| of the outline
    float area;  // of the shape itself (a ring's outline is its outer edge)
    float areaTolerance;
  };
  auto shape = [](SpriteShape s, Vec2 half) {
    SpriteOutlineShape o;
    o.shape = s;
    o.half = half;
    return o;
  };
  SpriteOutlineShape rounded = shape(SpriteShape::Box, {1.0f, 0.5f});
  rounded.cornerRadius = 0.25f;
  SpriteOutlineShape tooRound = shape(SpriteShape::Box, {1.0f, 0.5f});
  tooRound.cornerRadius = 3;  // no more than the shorter half
  SpriteOutlineShape hexagon = shape(SpriteShape::Polygon, {1, 1});
  SpriteOutlineShape star = shape(SpriteShape::Star, {1, 1});
  star.innerRatio = 0.4f;
  const float kHexagonArea = 1.5f * std::sqrt(3.0f);
  // Ten triangles of sides 1 and 0.4 with 36 degrees between them.
  const float kStarArea = 10 * 0.5f * 0.4f * std::sin(kPi / 5);
  const Case cases[] = {
      {"box", shape(SpriteShape::Box, {1.0f, 0.5f}), 4, {1.0f, 0.5f}, 2.0f, 1e-6f},
      {"picture without its picture", shape(SpriteShape::Image, {1.0f, 0.5f}), 4, {1.0f, 0.5f}, 2.0f, 1e-6f},
      {"rounded box", rounded, 4 * (8 + 1), {1.0f, 0.5f}, 2.0f - (4 - kPi) * 0.0625f, 2e-3f},
      {"box rounded to a capsule", tooRound, 4 * (8 + 1), {1.0f, 0.5f}, 2.0f - (4 - kPi) * 0.25f, 5e-3f},
      {"circle", shape(SpriteShape::Circle, {1, 1}), kSegments, {1, 1}, kPi, 2e-2f},
      {"ellipse", shape(SpriteShape::Circle, {2.0f, 0.5f}), kSegments, {2.0f, 0.5f}, kPi, 2e-2f},
      {"ring", shape(SpriteShape::Ring, {1, 1}), kSegments, {1, 1}, kPi, 2e-2f},
      {"hexagon", hexagon, 6, {std::sqrt(3.0f) / 2, 1}, kHexagonArea, 1e-5f},
      {"star", star, 10, {std::sin(2 * kPi / 5), 1}, kStarArea, 1e-5f},
      {"capsule",
       shape(SpriteShape::Capsule, {1.0f, 0.25f}),
       2 * (16 + 1),
       {1.0f, 0.25f},
       1.5f * 0.5f + kPi * 0.0625f,
       2e-3f},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> pts;
    SpriteOutline(c.shape, kSegments, pts);
    EXPECT_EQ(pts.size(), c.points) << c.name;
    Vec2 reach;
    for (Vec2 p : pts) reach = {std::max(reach.x, std::fabs(p.x)), std::max(reach.y, std::fabs(p.y))};
    EXPECT_NEAR(reach.x, c.reach.x, 1e-5f) << c.name;
    EXPECT_NEAR(reach.y, c.reach.y, 1e-5f) << c.name;
    // Round once and one way: the area is the shape's, not twice it nor cancelled out.
    EXPECT_NEAR(SignedArea(pts), c.area, c.area * c.areaTolerance) << c.name;
  }
}

TEST(SpriteOutline, StarTipsAndPolygonCornersStartAtTheTopAndStarsAlternate) {
  SpriteOutlineShape star;
  star.shape = SpriteShape::Star;
  star.points = 4;
  star.innerRatio = 0.5f;
  star.half = {2, 1};
  std::vector<Vec2> pts;
  SpriteOutline(star, 16, pts);
  ASSERT_EQ(pts.size(), 8u);
  EXPECT_NEAR(pts[0].x, 0, 1e-6f);
  EXPECT_NEAR(pts[0].y, 1, 1e-6f);
  for (size_t i = 0; i < pts.size(); ++i) {
    // On the ellipse of the half size, scaled by 1 at a tip and 0.5 between.
    float k = i % 2 ? 0.5f : 1.0f;
    float e = (pts[i].x / 2) * (pts[i].x / 2) + pts[i].y * pts[i].y;
    EXPECT_NEAR(e, k * k, 1e-5f) << i;
  }
  SpriteOutlineShape triangle;
  triangle.shape = SpriteShape::Polygon;
  triangle.sides = 3;
  pts.clear();
  SpriteOutline(triangle, 16, pts);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_NEAR(pts[0].y, 0.5f, 1e-6f);
  EXPECT_NEAR(pts[1].y, pts[2].y, 1e-6f) << "the base is flat";
}

TEST(SpriteOutline, RepeatedPointsGoSoEveryEdgeHasALength) {
  // A capsule as long as it is thick: its two halves meet in the same points.
  SpriteOutlineShape round;
  round.shape = SpriteShape::Capsule;
  round.half = {0.5f, 0.5f};
  std::vector<Vec2> pts;
  SpriteOutline(round, 24, pts);
  ASSERT_EQ(pts.size(), 26u);
  DropRepeatedPoints(pts, 0.01f);
  EXPECT_EQ(pts.size(), 24u);
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_GT(Distance(pts[i], pts[(i + 1) % pts.size()]), 0.01f) << i;

  struct Case {
    const char* name;
    std::vector<Vec2> in, out;
  };
  const Case cases[] = {
      {"nothing to drop", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
      {"a run of near points keeps its first", {{0, 0}, {0.005f, 0}, {0.009f, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
      {"creeping points are measured from the one kept", {{0, 0}, {0.008f, 0}, {0.016f, 0}}, {{0, 0}, {0.016f, 0}}},
      {"an end back at the start goes", {{0, 0}, {1, 0}, {1, 1}, {0.001f, 0}}, {{0, 0}, {1, 0}, {1, 1}}},
      {"all in one place leaves one", {{2, 2}, {2, 2}, {2, 2}}, {{2, 2}}},
      {"empty stays empty", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> p = c.in;
    DropRepeatedPoints(p, 0.01f);
    EXPECT_EQ(p, c.out) << c.name;
  }
}

}  // namespace
}  // namespace rf
