// The chasing family (ghost, little phantom, armored, explosive, splitting
// and teleporting phantoms, and the splitter's child): each walks up to a
// player who stands still and hurts it by contact. And every type of the
// family has a look of its own.
#include "enemies/ghost_enemy.h"

#include <set>
#include <string>
#include <tuple>

#include "platform/render_data.h"
#include "trait_world.h"

namespace rf::testing {
namespace {

class GhostEnemyTest : public TraitTest {};

TEST_F(GhostEnemyTest, EachChaserWalksUpToTheStandingPlayerAndHurtsItByContact) {
  const char* chasers[] = {"Ghost Enemy",       "Little Phantom",         "Armored Phantom",
                           "Explosive Phantom", "Spliter Little Phantom", "Spliter Child",
                           "Teleporter Phantom"};
  StandInPlayer& player = world.player();
  float angle = 0;
  for (const char* name : chasers) {
    SCOPED_TRACE(name);
    Vec2 start = PlayerAt() + Vec2::FromAngleDeg(angle += 50) * 6;
    Enemy& e = Make(name, start, 100);
    Ref<Enemy> alive(&e);
    int hits = player.hitsTaken;
    float closest = 6;
    bool hurt = world.RunUntil(
        [&] {
          closest = std::min(closest, Distance(e.gameObject().position(), PlayerAt()));
          return player.hitsTaken > hits;
        },
        8);
    EXPECT_TRUE(hurt) << "came within " << closest;
    ASSERT_TRUE(alive);
    Destroy(&e.gameObject());
    world.Frames(1);
  }
}

TEST_F(GhostEnemyTest, EveryTypeOfTheFamilyLooksItsOwn) {
  const char* family[] = {"Ghost Enemy",     "Little Phantom",         "Armored Phantom", "Explosive Phantom",
                          "Suicide Phantom", "Spliter Little Phantom", "Spliter Child",   "Teleporter Phantom",
                          "Crystal Phantom", "Golden Phantom"};
  std::set<std::tuple<int, float, float, float, float>> looks;
  for (const char* name : family) {
    Enemy& e = Make(name, {30, 30});
    SpriteRenderer* r = e.spriteRenderer.get();
    ASSERT_NE(r, nullptr) << name;
    EXPECT_TRUE(looks.insert({static_cast<int>(r->shape), r->size.x, r->color.r, r->color.g, r->color.b}).second)
        << name << " looks like another type";
    EXPECT_NE(e.targetScale, e.initBodyScale) << name << " has an idle pulse";
    Destroy(&e.gameObject());
    world.Frames(1);
  }
}

}  // namespace
}  // namespace rf::testing
