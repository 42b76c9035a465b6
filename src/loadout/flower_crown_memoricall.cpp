/*
 * Changes two item multipliers on the player through a HeldChange on activation and takes that
 * change back on deactivation. ItemStats names the fields for both steps, so they work on the same
 * pair in the same order.
 */
#include "loadout/flower_crown_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "player/player.h"

namespace rf {
namespace {
HeldChange<2>::Stats ItemStats(Player& p) {
  return {&p.currentItemDropsMultyplier, &p.currentItemDurabilityMultyplier};
}
}  // namespace

void FlowerCrownMemoricall::Tune(Tuner& t) {
  t("itemsDropRateChangePercent", itemsDropRateChangePercent, Range{-100, 1000})(
      "itemsDurabilityChangePercent", itemsDurabilityChangePercent, Range{-100, 1000});
}

void FlowerCrownMemoricall::Initialize() {
  Memoricall::Initialize();
  change_.Forget();
  player_.Reset();
}

void FlowerCrownMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  player_ = RunPlayer(*this);
  Player* p = player_.get();
  // Without the held() test, a second activation would stack the percentages on top of the first.
  if (!p || change_.held()) return;
  change_.Make(ItemStats(*p), [&] {
    p->ChangeItemDropMultyplier(itemsDropRateChangePercent);
    p->ChangeItemDurability(itemsDurabilityChangePercent);
  });
}

void FlowerCrownMemoricall::OnMemoricallDeactivate() {
  if (Player* p = player_.get()) change_.TakeBack(ItemStats(*p));
  change_.Forget();
  player_.Reset();
}

}  // namespace rf
