// The village soil memoricall: a rose for every ten units walked, the walk
// sampled every 0.1 s, what lies beyond ten at a sample dropped.
#include "loadout/village_soil_memoricall.h"

#include <gtest/gtest.h>

#include "loadout/attacker_rose.h"
#include "thrown_summons_fixture.h"

namespace rf::testing_loadout {
namespace {

TEST_F(ThrownSummonsTest, VillageSoilGrowsARosePerTenUnitsWalkedDroppingTheSurplus) {
  StartRun();
  Memoricall* memo = TakeKind("VillageSoilMemoricall");
  Vec2 home = PlayerAt();
  auto roses = [this] { return scene().FindObjectsOfType<AttackerRose>().size(); };
  // Seven units between each two samples: 7, 14 (a rose, the 4 over
  // dropped), 7, 14 (a rose). Carried over, the 4 would have made the second
  // rose a sample early (4 + 7 = 11).
  const size_t expected[] = {0, 1, 1, 2};
  Step(3);  // midway between two samples
  for (size_t i = 0; i < std::size(expected); ++i) {
    player().gameObject().SetPosition(home + Vec2{i % 2 == 0 ? 7.0f : 0.0f, 0});
    Step(6);
    EXPECT_EQ(roses(), expected[i]) << "after sample " << i + 1;
  }
  AttackerRose* rose = scene().FindObjectOfType<AttackerRose>();
  ASSERT_NE(rose, nullptr);
  Vec2 grewAt = rose->gameObject().position();
  EXPECT_TRUE((grewAt == home || grewAt == home + Vec2{7, 0})) << "where the player stood";

  memo->OnMemoricallDeactivate();
  for (int i = 0; i < 6; ++i) {
    player().gameObject().SetPosition(home + Vec2{i % 2 == 0 ? 7.0f : 0.0f, 0});
    Step(6);
  }
  Seconds(5);
  EXPECT_EQ(roses(), 0u) << "no rose once let go (and the others withered)";
}

}  // namespace
}  // namespace rf::testing_loadout
