// The scroll lying in the arena: collected once, remembered in the
// preferences, then it vanishes.
#include "weapons/scroll_holder.h"

#include <gtest/gtest.h>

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
  Frames(40);
  EXPECT_FALSE(scene().FindObjectOfType<ScrollHolder>()) << "vanished";
}

}  // namespace
}  // namespace rf::testing
