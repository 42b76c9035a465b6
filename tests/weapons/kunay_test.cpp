// The kunai: a held trigger throws 1, 3, 5, 7, 7 ... knives, and the combo
// drops back to one knife when the trigger rests or a reload starts.
#include "weapons/kunay.h"

#include <gtest/gtest.h>

#include <vector>

#include "gun_family_fixture.h"

namespace rf::testing {
namespace {

class KunayTest : public GunFamilyWorld {
 protected:
  void SetUp() override {
    gun = Carried<Kunay>("Kunay");
    ASSERT_NE(gun, nullptr);
    gun->OnFireEvent.Add([this] { thrown.push_back(static_cast<int>(gun->currentOneFireProjectiles.size())); });
  }
  // Holds the trigger until `shots` throws were made.
  void Throw(size_t shots) {
    for (int i = 0; i < 600 && thrown.size() < shots; ++i) Hold(1);
  }
  Kunay* gun = nullptr;
  std::vector<int> thrown;  // knives of each throw
};

TEST_F(KunayTest, AHeldTriggerReachesSevenKnivesAfterThreeThrowsAndNeverMore) {
  ASSERT_EQ(gun->currentNumberOfBulletPerShot, 1);
  Throw(6);
  EXPECT_EQ(thrown, (std::vector<int>{1, 3, 5, 7, 7, 7}));
  EXPECT_EQ(gun->combo, 3);
  EXPECT_EQ(gun->currentNumberOfBulletPerShot, 7);
}

TEST_F(KunayTest, TheComboEndsWhenTheTriggerRestsOrAReloadStarts) {
  struct Case {
    const char* how;
    bool reload;
  };
  for (const Case c : {Case{"trigger let go", false}, Case{"reload", true}}) {
    thrown.clear();
    Throw(3);
    ASSERT_EQ(gun->currentNumberOfBulletPerShot, 7) << c.how;
    if (c.reload) {
      gun->OnClickReloadButton();
      EXPECT_TRUE(gun->reloading) << c.how;
    } else {
      Hold(20, false);
    }
    EXPECT_EQ(gun->currentNumberOfBulletPerShot, 1) << c.how;
    EXPECT_EQ(gun->combo, 0) << c.how;
    Hold(180, false);  // rest (and the reload ends)
    ASSERT_FALSE(gun->reloading) << c.how;
    thrown.clear();
    Throw(1);
    EXPECT_EQ(thrown, (std::vector<int>{1})) << c.how << ": the next throw starts at one knife";
    Hold(20, false);
  }
}

}  // namespace
}  // namespace rf::testing
