/*
 * Idle and move events from the player switch one held bonus on and off, with boosted as the guard
 * that keeps repeated events from stacking it or taking it back twice.
 */
#include "loadout/shovel_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "player/player.h"

namespace rf {

void ShovelMemoricall::Tune(Tuner& t) { t("dashChargeSpeedPercent", dashChargeSpeedPercent, Range{-100, 1000}); }

void ShovelMemoricall::Initialize() {
  Memoricall::Initialize();
  boosted = false;
  bonus_.Forget();
  player_.Reset();
}

void ShovelMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  boosted = false;
  player_ = RunPlayer(*this);
  Player* p = player_.get();
  if (!p) return;
  p->OnPlayerIdleEvent.Add(this, [this] { OnPlayerIdle(); });
  p->OnPlayerMoveEvent.Add(this, [this] { OnPlayerMove(); });
  // Gives the bonus at once instead of waiting for the next idle event; a move event then takes it
  // away.
  OnPlayerIdle();
}

void ShovelMemoricall::OnMemoricallDeactivate() {
  // Reuses the move handler to take back a bonus still held; this must come before player_ is
  // reset, since TakeBack needs the player's stat.
  OnPlayerMove();
  if (Player* p = player_.get()) {
    p->OnPlayerIdleEvent.RemoveAll(this);
    p->OnPlayerMoveEvent.RemoveAll(this);
  }
  bonus_.Forget();
  player_.Reset();
}

void ShovelMemoricall::OnPlayerIdle() {
  Player* p = player_.get();
  if (boosted || !p) return;
  boosted = true;
  bonus_.Make({&p->currentDashChargeSpeedMultyPlier},
              [&] { p->ChangeDashChargeSpeedMultyPlier(dashChargeSpeedPercent); });
}

void ShovelMemoricall::OnPlayerMove() {
  if (!boosted) return;
  boosted = false;
  if (Player* p = player_.get()) bonus_.TakeBack({&p->currentDashChargeSpeedMultyPlier});
}

}  // namespace rf
