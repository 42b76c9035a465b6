// A memoricall lying in the arena: its offer (drawn or fixed), its picture,
// its lifetime, and a pool with nothing left to offer.
#include "loadout/memoricall_item_holder.h"

#include <gtest/gtest.h>

#include "loadout/memoricall_icon.h"
#include "loadout_fixture.h"

namespace rf::testing_loadout {
namespace {

// At an item durability of 1.2 a memoricall holder lasts 30 s -> 36 s.
TEST_F(LoadoutTest, AMemoricallHolderLastsItsLifetimeTimesTheDurability) {
  StartRun();
  player().ChangeItemDurability(20);
  MemoricallItemHolder* h = MemoHolder(Memo("a"));
  EXPECT_FLOAT_EQ(h->lifeDuration, 36);
  Seconds(35.9);
  EXPECT_FALSE(h->vanishing());
  Seconds(0.2);
  EXPECT_TRUE(h->vanishing());
}

TEST_F(LoadoutTest, TheDrawLeavesOutHeldMemoricallsAndAnEmptyPoolOffersNothing) {
  std::string a = ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-pool-a");
  std::string b = ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-pool-b");
  UseChapter({a, b});
  StartRun();
  Take(Memoricalls::Get(a));
  ASSERT_EQ(items().memoricalls.size(), 1u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(MemoHolder(nullptr)->GetMemoricall(), Memoricalls::Get(b));
  Take(Memoricalls::Get(b));
  MemoricallItemHolder* none = MemoHolder(nullptr);
  EXPECT_EQ(none->GetMemoricall(), nullptr);
  EXPECT_TRUE(none->vanishing()) << "nothing to offer: it goes at once";
}

TEST_F(LoadoutTest, TheFloorHolderShowsItsMemoricall) {
  StartRun();
  Memoricall* memo = Memo("a");
  memo->memoricallIcon = "relic-a";
  MemoricallItemHolder* h = MemoHolder(memo);
  EXPECT_EQ(h->GetIcon(), "relic-a");
  EXPECT_EQ(h->gameObject().Find("Sprite")->GetComponent<MemoricallPicture>()->memoricallIcon, "relic-a");
  EXPECT_NE(h->gameObject().Find("Sprite/Relic Gem"), nullptr);
}

}  // namespace
}  // namespace rf::testing_loadout
