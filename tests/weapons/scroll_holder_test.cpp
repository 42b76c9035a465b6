// The scroll lying in the arena: collected once, remembered in the
// preferences, read in the player's panel, then it vanishes.
#include "weapons/scroll_holder.h"

#include <gtest/gtest.h>

#include "loadout/player_item_manager.h"
#include "pickup_fixture.h"
#include "platform/prefs.h"

namespace rf::testing {
namespace {

TEST_F(PickupTest, ScrollIsCollectedOnceAndRemembered) {
  GameObject* o = Templates::Instantiate("Scroll Holder", {5, 5}, 0, nullptr, &scene());
  auto* holder = o->GetComponent<ScrollHolder>();
  holder->SetScroll(Scroll{"S1", "First page", "Once upon a time"});
  EXPECT_FALSE(holder->scroll.IsScrollCollected());
  holder->OnTriggerEnter(*collector);
  holder->OnTriggerEnter(*collector);
  EXPECT_EQ(PlayerPrefs::GetInt("S1SCROLL_COLLECTED"), 1);
  EXPECT_TRUE(holder->collected());
  // The page is read in the player's panel, which holds the game until it is closed.
  PlayerItemManager* reader = player->GetComponent<PlayerItemManager>();
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->scrollPanelOpen());
  EXPECT_EQ(reader->scrollHeader(), "First page");
  reader->OnCloseScroll();
  Frames(40);
  EXPECT_FALSE(scene().FindObjectOfType<ScrollHolder>()) << "vanished";
}

}  // namespace
}  // namespace rf::testing
