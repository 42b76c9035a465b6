// The golden phantom's death: the crystal phantom's flower rolls, the
// stage's scroll (none on a stage without one) and exactly as many flowers
// more as the stage gives its golden enemies (none for 0).
#include "enemies/golden_phantom.h"

#include "platform/scene.h"
#include "trait_world.h"
#include "weapons/crystal_flower.h"
#include "weapons/scroll_holder.h"

namespace rf::testing {
namespace {

TEST(GoldenPhantomTest, ItDropsTheStagesScrollAndGuaranteedFlowersOnlyWhereTheStageHasThem) {
  struct Case {
    int goldenFlowers;
    bool scroll;
  };
  const Case cases[] = {{0, false}, {3, true}, {2, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goldenFlowers);
    RunWorld world;
    Json catalogue = SmallCatalogue();
    Json stage = StageJson("s", Json::array({Arrangement(600, Enemies({{"Test Enemy", 100}}), 1000, 1000)}));
    stage["GoldenEnemyFlowerDrop"] = c.goldenFlowers;
    if (c.scroll) stage["Scrolls"] = Json::array({{{"Id", "golden test"}, {"scrollName", "A"}, {"story", "B"}}});
    catalogue["Chapters"][0]["stages"] = Json::array({stage});
    world.SetCatalogue(catalogue);
    world.LoadGamePlay();
    world.player().pulseDamage = 0;
    world.Frames(1);
    GameObject* o = Templates::Instantiate("Golden Phantom", {12, 4}, 0, world.gm().GetEnemyParent(), &world.scene());
    auto& g = *o->GetComponent<GoldenPhantom>();
    g.InitializeHP(1);
    g.StopNavmMesh = true;
    g.flowerDropCount = 0;  // no rolls: only the stage's flowers
    EXPECT_EQ(g.specialFlowerDropCount, c.goldenFlowers);
    g.GetDamage(g.hp);
    EXPECT_EQ(world.pools().CrystalFlowerPool.CountActive(), c.goldenFlowers);
    ScrollHolder* scroll = world.scene().FindObjectOfType<ScrollHolder>();
    ASSERT_EQ(scroll != nullptr, c.scroll);
    if (scroll) {
      EXPECT_EQ(scroll->scroll.Id, "golden test");
    }
  }
}

}  // namespace
}  // namespace rf::testing
