// The friend's pencil in a real run: critical health boosts the gun in hand,
// a gun change while critical moves the boost to the new gun, and the old
// gun is left as it was.
#include "loadout/friends_pencil_memoricall.h"

#include <gtest/gtest.h>

#include "memoricall_kind_fixture.h"

namespace rf::testing_loadout {
namespace {

class PencilTest : public KindTest {
 protected:
  // Whether a reload that `gun` starts now is over at once.
  static bool ReloadsInstantly(Weapon& gun) {
    gun.leftReloadTime = 0;
    gun.OnStartReloadEvent.Raise();
    return gun.leftReloadTime >= gun.currentReloadTime;
  }
  // Takes the player's health down to 1: critical.
  void GoCritical() {
    player().GetDamage(player().hp - 1);
    ASSERT_LE(player().hp, 1);
  }
  void ChangeGunTo(const std::string& id) {
    player().WeaponChangeActivator(id, 0);
    Seconds(0.3);
    ASSERT_EQ(player().weapon->WeaponID, id);
  }
};

TEST_F(PencilTest, SwitchingGunsWhileCriticalMovesTheBoostToTheNewGun) {
  auto* pencil = Kind<FriendsPencilMemoricall>("FriendsPencilMemoricall");
  StartRun();
  Activate(pencil);
  Weapon* first = player().weapon;
  EXPECT_FALSE(ReloadsInstantly(*first)) << "not critical yet";
  GoCritical();
  EXPECT_TRUE(pencil->boosted);
  EXPECT_TRUE(first->overLoaded);
  EXPECT_TRUE(ReloadsInstantly(*first));
  Weapon* second = nullptr;
  for (Weapon* w : guns())
    if (w != first) second = w;
  ASSERT_NE(second, nullptr);
  ChangeGunTo(second->WeaponID);
  EXPECT_TRUE(pencil->boosted);
  EXPECT_EQ(pencil->boostedGun(), second);
  EXPECT_TRUE(second->overLoaded);
  EXPECT_TRUE(ReloadsInstantly(*second));
  EXPECT_FALSE(ReloadsInstantly(*first)) << "the old gun reloads as it always did";
  Seconds(first->currentOverLoadTime + 0.5);
  EXPECT_TRUE(second->overLoaded) << "the new gun's overload is renewed while critical";
}

TEST_F(PencilTest, HealingOutOfCriticalOrPuttingItAwayEndsTheBoost) {
  struct Case {
    const char* how;
    bool putAway;  // the pencil is put away, or the player is healed
  };
  const Case cases[] = {{"healed", false}, {"put away", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* pencil = Kind<FriendsPencilMemoricall>("FriendsPencilMemoricall");
    StartRun();
    Activate(pencil);
    GoCritical();
    Weapon* gun = player().weapon;
    ASSERT_TRUE(pencil->boosted);
    if (c.putAway)
      pencil->OnMemoricallDeactivate();
    else
      player().HealPlayer(1);
    EXPECT_FALSE(pencil->boosted);
    EXPECT_FALSE(ReloadsInstantly(*gun));
    Seconds(gun->currentOverLoadTime + 0.5);
    EXPECT_FALSE(gun->overLoaded) << "the running overload ran out by itself";
  }
}

}  // namespace
}  // namespace rf::testing_loadout
