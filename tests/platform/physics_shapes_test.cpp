// Box cores against other cores: gaps, touching, crossing without a corner
// inside, one inside another, turned boxes, capsules through a box, boxes
// of no size; overlap and the push apart both ways round.
#include "platform/physics_shapes.h"

#include <gtest/gtest.h>

namespace rf::phys {
namespace {

struct BoxCase {
  const char* what;
  Shape a, b;
  bool overlap;
  float depth;  // when they overlap: how far to push them apart
  Vec2 normal;  // from a to b; {0, 0} when any axis will do
};

TEST(PhysicsShapes, BoxCoresAgainstOtherCores) {
  const Vec2 unit{1, 1};
  const BoxCase cases[] = {
      {"side by side with a gap", MakeBox({0, 0}, unit, 0), MakeBox({2.5f, 0}, unit, 0), false, 0, {}},
      {"sides touching", MakeBox({0, 0}, unit, 0), MakeBox({2, 0.5f}, unit, 0), true, 0, {}},
      {"a plus sign: cores cross, no corner inside",
       MakeBox({0, 0}, {3, 0.5f}, 0),
       MakeBox({0, 0}, {0.5f, 3}, 0),
       true,
       3.5f,
       {}},
      {"a small box inside a big one", MakeBox({0, 0}, {5, 5}, 0), MakeBox({1, 1}, {0.5f, 0.5f}, 0), true, 4.5f, {}},
      {"a diamond's corner short of a circle", MakeBox({0, 0}, unit, 45), MakeCircle({2, 0}, 0.5f), false, 0, {}},
      {"a diamond's corner in a circle",
       MakeBox({0, 0}, unit, 45),
       MakeCircle({2, 0}, 0.6f),
       true,
       0.6f - (2 - 1.41421356f),
       {1, 0}},
      {"a diamond's corner short of a box", MakeBox({0, 0}, unit, 45), MakeBox({2.5f, 0}, unit, 0), false, 0, {}},
      {"a diamond's corner into a box",
       MakeBox({0, 0}, unit, 45),
       MakeBox({2.4f, 0}, unit, 0),
       true,
       1.41421356f - 1.4f,
       {1, 0}},
      {"a capsule through a box",
       MakeBox({0, 0}, unit, 0),
       MakeCapsule({0, 0}, {10, 0.2f}, CapsuleDirection::Horizontal, 0),
       true,
       1.1f,
       {}},
      {"a capsule beside a turned box",
       MakeBox({0, 0}, unit, 30),
       MakeCapsule({0, 3}, {10, 0.2f}, CapsuleDirection::Horizontal, 0),
       false,
       0,
       {}},
      {"a box of no size in a box", MakeBox({0, 0}, unit, 0), MakeBox({0.5f, 0}, {0, 0}, 0), true, 0.5f, {1, 0}},
      {"a box of no size off a box", MakeBox({0, 0}, unit, 0), MakeBox({3, 0}, {0, 0}, 20), false, 0, {}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap);
    Vec2 n;
    float depth = 0;
    bool pushed = Penetration(c.a, c.b, n, depth);
    EXPECT_EQ(pushed, c.overlap && c.depth > 0);
    if (!pushed || c.depth <= 0) continue;
    EXPECT_NEAR(depth, c.depth, 1e-4f);
    EXPECT_NEAR(n.Length(), 1, 1e-5f);
    if (c.normal.SqrLength() > 0) {
      EXPECT_NEAR(n.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(n.y, c.normal.y, 1e-4f);
    }
    // The other way round: as deep, pushed the other way.
    Vec2 back;
    float backDepth = 0;
    ASSERT_TRUE(Penetration(c.b, c.a, back, backDepth));
    EXPECT_NEAR(backDepth, c.depth, 1e-4f);
    if (c.normal.SqrLength() > 0) {
      EXPECT_NEAR(Dot(back, n), -1, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace rf::phys
