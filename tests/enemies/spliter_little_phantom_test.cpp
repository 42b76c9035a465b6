// The splitting phantom: its children appear on opposite sides of it,
// spawnRadius away, with its hit point multiplier; and a split at the
// arena's edge puts every child inside the arena.
#include "enemies/spliter_little_phantom.h"

#include <algorithm>
#include <vector>

#include "common/camera_rig.h"
#include "platform/scene.h"
#include "trait_world.h"

namespace rf::testing {
namespace {

// Split tells the children from other enemies by comparing the scene before and after the killing
// hit, so children left over from earlier cases don't count.
class SpliterLittlePhantomTest : public TraitTest {
 protected:
  // The children made by the death of `s`.
  std::vector<Enemy*> Split(SpliterLittlePhantom& s) {
    std::vector<Enemy*> before, after, made;
    world.scene().FindObjectsOfType(before);
    // Damage equal to the remaining hit points kills at once. No frame runs before the second
    // search, so the children must be made within this call.
    s.GetDamage(s.hp);
    world.scene().FindObjectsOfType(after);
    for (Enemy* e : after)
      if (std::find(before.begin(), before.end(), e) == before.end()) made.push_back(e);
    return made;
  }
};

TEST_F(SpliterLittlePhantomTest, TwoChildrenAppearOnOppositeSidesSpawnRadiusAway) {
  struct Case {
    Vec2 at;  // facing the player at the origin: left when at.x > 0
    float spawnRadius;
  };
  // The first case faces right and the others left, so the placing is checked for both facings,
  // and the last one also shows that the distance follows spawnRadius rather than a fixed 1.
  const Case cases[] = {{{-3, 3}, 1}, {{3, 3}, 1}, {{4, -2}, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    SpliterLittlePhantom& s = Make<SpliterLittlePhantom>("Spliter Little Phantom", c.at, 2);
    s.StopNavmMesh = true;
    s.spawnRadius = c.spawnRadius;
    // The facing checked next and the position the children are measured from are both read after
    // this frame, just before the split.
    world.Frames(1);
    EXPECT_EQ(s.facingLeft, c.at.x > 0);
    Vec2 at = s.gameObject().position();
    std::vector<Enemy*> children = Split(s);
    ASSERT_EQ(children.size(), 2u);
    Vec2 a = children[0]->gameObject().position() - at, b = children[1]->gameObject().position() - at;
    EXPECT_NEAR(a.Length(), c.spawnRadius, 1e-4f);
    EXPECT_NEAR(b.Length(), c.spawnRadius, 1e-4f);
    // Two offsets of equal length add up to zero only when they point in opposite directions, such
    // as {1, 0} and {-1, 0}, so the check needs no particular axis.
    EXPECT_NEAR((a + b).Length(), 0, 1e-4f) << "opposite sides";
    for (Enemy* child : children) {
      EXPECT_EQ(child->gameObject().name(), "Spliter Child");
      EXPECT_FLOAT_EQ(child->hp, child->initHP * 2) << "the splitter's multiplier";
    }
    world.Frames(1);
  }
}

TEST_F(SpliterLittlePhantomTest, ChildrenOfASplitAtTheArenasEdgeAppearInsideTheArena) {
  const ICameraRig* rig = world.scene().FindObjectOfType<ICameraRig>(true);
  ASSERT_NE(rig, nullptr);
  Rect arena = rig->ArenaBounds();
  // The points below are built from the arena's walls, so they mean something only if the bounds
  // are real ones.
  ASSERT_LT(arena.width(), 1000) << "the gameplay camera has bounds";
  // Each point is 0.1 inside a wall while spawnRadius is 2. A child placed straight towards the
  // wall would land 1.9 outside if its position weren't corrected.
  const Vec2 corners[] = {{arena.max.x - 0.1f, arena.max.y - 0.1f},
                          {arena.min.x + 0.1f, arena.min.y + 0.1f},
                          {arena.max.x - 0.1f, 0},
                          {0, arena.min.y + 0.1f}};
  for (int round = 0; round < 3; ++round)
    for (Vec2 corner : corners) {
      SpliterLittlePhantom& s = Make<SpliterLittlePhantom>("Spliter Little Phantom", corner);
      s.StopNavmMesh = true;
      s.spawnRadius = 2;
      world.Frames(1);
      std::vector<Enemy*> children = Split(s);
      EXPECT_EQ(children.size(), 2u);
      for (Enemy* child : children) {
        Vec2 p = child->gameObject().position();
        EXPECT_TRUE(arena.Contains(p)) << "a child at " << p.x << ", " << p.y << " from a split at " << corner.x << ", "
                                       << corner.y;
        // The smallest of the four distances to the walls is the one that counts, so one
        // comparison covers every side. The 1e-4 allows for float rounding. The splitter is
        // already dead here, so its margin is read before the next frame runs.
        EXPECT_GE(std::min({p.x - arena.min.x, arena.max.x - p.x, p.y - arena.min.y, arena.max.y - p.y}),
                  s.arenaMargin - 1e-4f)
            << "clear of the walls at the edge";
      }
      world.Frames(1);
    }
}

}  // namespace
}  // namespace rf::testing
