// The aid kit in a real run: a healing pickup starts the sprint, a second
// one restarts it without stacking, and the sprint can come again after it
// ran out or after the kit was put away mid-sprint.
#include "loadout/aid_kit_memoricall.h"

#include <gtest/gtest.h>

#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class AidKitTest : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    kit = Kind<AidKitMemoricall>("AidKitMemoricall");
    StartRun();
    RoughenStats();
    before = Stats();
    run0 = player().currentRunSpeed;
  }
  void PickUpHealing() { player().GetHealingItem(0); }
  // The run speed bonus now given, in percent of the initial run speed.
  float Bonus() { return (player().currentRunSpeed - run0) / player().initialRunSpeed * 100; }

  AidKitMemoricall* kit = nullptr;
  std::vector<StatBits> before;
  float run0 = 0;
};

TEST_F(AidKitTest, TwoPickupsFourSecondsApartKeepOneSprintForFourteenSeconds) {
  Activate(kit);
  PickUpHealing();
  EXPECT_NEAR(Bonus(), 40, 1e-3);
  Seconds(4);
  PickUpHealing();
  EXPECT_NEAR(Bonus(), 40, 1e-3) << "restarted, not stacked";
  Seconds(9.9);  // 13.9 s after the first pickup
  EXPECT_TRUE(kit->running);
  EXPECT_NEAR(Bonus(), 40, 1e-3);
  Seconds(0.2);  // 14.1 s
  EXPECT_FALSE(kit->running);
  EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
}

// After the sprint has run out, and after the kit was put away mid-sprint
// and taken again, the next pickup starts a whole new sprint.
TEST_F(AidKitTest, TheSprintStartsAgainAfterItEnded) {
  struct Case {
    const char* how;
    bool putAway;  // put away mid-sprint and taken again, or left to run out
  };
  const Case cases[] = {{"ran out", false}, {"put away mid-sprint", true}};
  Activate(kit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    PickUpHealing();
    if (c.putAway) {
      kit->OnMemoricallDeactivate();
      EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
      Activate(kit);
    } else {
      Seconds(10.1);
    }
    EXPECT_FALSE(kit->running);
    EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
    PickUpHealing();
    EXPECT_TRUE(kit->running);
    EXPECT_NEAR(Bonus(), 40, 1e-3);
    Seconds(10.1);
    EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace rf::testing_loadout
