// The memoricall kinds that change the player's or the guns' numbers, all
// together: each one taken and put away again leaves every stat bit for bit
// as it was, and each one starts the next run afresh whatever it was doing
// when the last run ended.
#include "loadout/loadout_register.h"

#include <gtest/gtest.h>

#include <functional>

#include "loadout/aid_kit_memoricall.h"
#include "loadout/dried_flower_memoricall.h"
#include "loadout/friends_pencil_memoricall.h"
#include "loadout/mud_coin_memoricall.h"
#include "loadout/pumice_necklace_memoricall.h"
#include "loadout/shovel_memoricall.h"
#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class KindStatsTest : public KindTest {
 public:
  using KindTest::run;
  using LoadoutTest::player;
  void Heal() { player().GetHealingItem(0); }
  void FireCurrentGun(int shots) {
    for (int s = 0; s < shots; ++s) player().weapon->Fire();
  }
};

struct KindCase {
  const char* kind;
  // What happens while it is held, to bring it into its working state.
  std::function<void(KindStatsTest&)> stir;
  bool changesStats;  // whether some stat differs while it is held
};

void NoStir(KindStatsTest&) {}

std::vector<KindCase> Cases() {
  return {
      {"AidKitMemoricall", [](KindStatsTest& t) { t.Heal(); }, true},
      {"DriedFlowerMemoricall", NoStir, false},
      {"EraserMemoricall", NoStir, false},
      {"FlowerCrownMemoricall", NoStir, true},
      {"FriendsPencilMemoricall", NoStir, false},
      {"MudCoinMemoricall", NoStir, true},  // the run carries 60 crystals
      {"PaperBoatMemoricall", NoStir, true},
      {"PumiceNecklaceMemoricall", [](KindStatsTest& t) { t.FireCurrentGun(4); }, true},
      {"ShovelMemoricall", NoStir, true},  // the player stands still
      {"WaterBucketMemoricall", NoStir, true},
      {"WoodenGun", NoStir, true},
  };
}

TEST_F(KindStatsTest, TakingAndPuttingAwayLeavesEveryStatBitForBit) {
  const std::vector<KindCase> cases = Cases();
  std::vector<Memoricall*> memos;
  for (const KindCase& c : cases) memos.push_back(Kind(c.kind));
  StartRun();
  ASSERT_GE(guns().size(), 10u);
  run().ChangeCrystalCount(60);
  RoughenStats();
  for (size_t k = 0; k < memos.size(); ++k) {
    const KindCase& c = cases[k];
    SCOPED_TRACE(c.kind);
    const std::vector<StatBits> before = Stats();
    Activate(memos[k]);
    c.stir(*this);
    Step(2);
    EXPECT_EQ(!Changed(before, Stats()).empty(), c.changesStats);
    memos[k]->OnMemoricallDeactivate();
    EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  }
}

// Each kind is left mid-work when its run ends (abandoned, not put away);
// the next run finds it as if it had never been taken.
struct ResetCase {
  const char* kind;
  std::function<void(KindStatsTest&, Memoricall*)> midWork;  // in the first run
  std::function<void(Memoricall*)> expectFresh;              // at the start of the next
};

std::vector<ResetCase> ResetCases() {
  return {
      {"AidKitMemoricall", [](KindStatsTest& t, Memoricall*) { t.Heal(); },
       [](Memoricall* m) { EXPECT_FALSE(static_cast<AidKitMemoricall*>(m)->running); }},
      {"DriedFlowerMemoricall", [](KindStatsTest& t, Memoricall*) { t.run().AddCrystalFlower(14); },
       [](Memoricall* m) { EXPECT_EQ(static_cast<DriedFlowerMemoricall*>(m)->flowerCount, 0); }},
      {"FriendsPencilMemoricall", [](KindStatsTest& t, Memoricall*) { t.player().GetDamage(2); },
       [](Memoricall* m) { EXPECT_FALSE(static_cast<FriendsPencilMemoricall*>(m)->boosted); }},
      {"MudCoinMemoricall", [](KindStatsTest& t, Memoricall*) { t.run().ChangeCrystalCount(100); },
       [](Memoricall* m) {
         auto* coin = static_cast<MudCoinMemoricall*>(m);
         EXPECT_FALSE(coin->active);
         EXPECT_EQ(coin->appliedSteps, 0);
         EXPECT_EQ(coin->appliedPercent, 0);
       }},
      {"PumiceNecklaceMemoricall", [](KindStatsTest& t, Memoricall*) { t.FireCurrentGun(4); },
       [](Memoricall* m) {
         auto* necklace = static_cast<PumiceNecklaceMemoricall*>(m);
         EXPECT_EQ(necklace->counter, 0);
         EXPECT_FALSE(necklace->pending);
       }},
      {"ShovelMemoricall", [](KindStatsTest&, Memoricall*) {},
       [](Memoricall* m) { EXPECT_FALSE(static_cast<ShovelMemoricall*>(m)->boosted); }},
      {"EraserMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"FlowerCrownMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"PaperBoatMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"WaterBucketMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"WoodenGun", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
  };
}

TEST_F(KindStatsTest, ANewRunFindsEveryKindAfresh) {
  const std::vector<ResetCase> cases = ResetCases();
  std::vector<Memoricall*> memos;
  for (const ResetCase& c : cases) memos.push_back(Kind(c.kind));
  StartRun();
  for (size_t k = 0; k < memos.size(); ++k) {
    Activate(memos[k]);
    cases[k].midWork(*this, memos[k]);
  }
  Step(2);
  StartRun();  // the first run is given up with everything held
  run().ChangeCrystalCount(60);
  RoughenStats();
  for (size_t k = 0; k < memos.size(); ++k) {
    const ResetCase& c = cases[k];
    SCOPED_TRACE(c.kind);
    c.expectFresh(memos[k]);
    // Taken again in the new run, it works on the new run's player and guns
    // alone and gives back exactly what it took.
    const std::vector<StatBits> before = Stats();
    Activate(memos[k]);
    Step(2);
    memos[k]->OnMemoricallDeactivate();
    EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace rf::testing_loadout
