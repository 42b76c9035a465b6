/*
 * Applies the size, run and walk changes as one held change on activation and takes them back
 * together on deactivation. The held change and the player handle are kept between the two calls.
 */
#include "loadout/paper_boat_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "player/player.h"

namespace rf {
namespace {
// Make and TakeBack both get their stats from here, so they see the same three fields in the same
// order.
HeldChange<3>::Stats BoatStats(Player& p) {
  return {&p.currentPlayerSizeScale, &p.currentRunSpeed, &p.currentWalkSpeed};
}
}  // namespace

void PaperBoatMemoricall::Tune(Tuner& t) {
  t("changePlayerSizePercent", changePlayerSizePercent, Range{-90, 1000})(
      "changeRunSpeedPercent", changeRunSpeedPercent, Range{-100, 1000})("changeWalkSpeedPercent",
                                                                         changeWalkSpeedPercent, Range{-100, 1000});
}

void PaperBoatMemoricall::Initialize() {
  Memoricall::Initialize();
  change_.Forget();
  player_.Reset();
}

void PaperBoatMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  player_ = RunPlayer(*this);
  Player* p = player_.get();
  // A change already held is not made again, so repeated activation does not add the percentages
  // twice.
  if (!p || change_.held()) return;
  change_.Make(BoatStats(*p), [&] {
    p->ChangePlayerSizeScale(changePlayerSizePercent);
    p->ChangeRunSpeed(changeRunSpeedPercent);
    p->ChangeWalkSpeed(changeWalkSpeedPercent);
  });
}

void PaperBoatMemoricall::OnMemoricallDeactivate() {
  if (Player* p = player_.get()) {
    change_.TakeBack(BoatStats(*p));
    p->ChangePlayerSizeScale(0);  // the body takes the restored size
  }
  // Runs even when the player is gone, so the next activation is not blocked by a change still
  // marked as held.
  change_.Forget();
  player_.Reset();
}

}  // namespace rf
