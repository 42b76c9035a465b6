/*
 * Turns the run's crystal count into a speed bonus of whole steps. Activation subscribes to
 * OnChangeCrystal and evaluates once; each later change evaluates again and replaces the bonus
 * when the step count differs. Deactivation unsubscribes and takes the bonus back.
 */
#include "loadout/mud_coin_memoricall.h"

#include <algorithm>

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "run/game_manager.h"

namespace rf {
namespace {
HeldChange<2>::Stats SpeedStats(Player& p) { return {&p.currentRunSpeed, &p.currentWalkSpeed}; }
}  // namespace

void MudCoinMemoricall::Tune(Tuner& t) {
  t("crystalRequirement", crystalRequirement, Range{1, 1e6})("speedBuffPercent", speedBuffPercent, Range{-100, 1000})(
      "maxBuffNumber", maxBuffNumber, Range{0, 1000});
}

void MudCoinMemoricall::Initialize() {
  Memoricall::Initialize();
  active = false;
  appliedPercent = 0;
  appliedSteps = 0;
  bonus_.Forget();
  player_.Reset();
  run_.Reset();
}

void MudCoinMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  appliedPercent = 0;
  appliedSteps = 0;
  active = true;
  player_ = RunPlayer(*this);
  run_ = RunGameManager(*this);
  if (GameManager* gm = run_.get()) gm->OnChangeCrystal.Add(this, [this] { Evaluate(); });
  Evaluate();
}

void MudCoinMemoricall::OnMemoricallDeactivate() {
  active = false;
  if (GameManager* gm = run_.get()) gm->OnChangeCrystal.RemoveAll(this);
  // Has to come before player_ is reset, since the speeds are reached through it.
  TakeBackBonus();
  player_.Reset();
  run_.Reset();
}

void MudCoinMemoricall::Evaluate() {
  GameManager* gm = run_.get();
  Player* p = player_.get();
  if (!active || !gm || !p) return;
  // Integer division drops the remainder: 250 crystals at 100 a step give 2 steps, and a
  // speedBuffPercent of 5 then makes 10 percent. No more than maxBuffNumber steps count.
  int steps = std::clamp(gm->UnsafeCrystals() / crystalRequirement, 0, maxBuffNumber);
  if (steps == appliedSteps) return;
  // The old bonus goes and the new one comes, both measured from the speeds without it.
  TakeBackBonus();
  float percent = speedBuffPercent * static_cast<float>(steps);
  if (steps > 0)
    bonus_.Make(SpeedStats(*p), [&] {
      p->ChangeRunSpeed(percent);
      p->ChangeWalkSpeed(percent);
    });
  // Recorded last because TakeBackBonus above zeroes both fields.
  appliedSteps = steps;
  appliedPercent = percent;
}

// With the player gone there are no speeds to restore, so the record is just dropped.
void MudCoinMemoricall::TakeBackBonus() {
  if (Player* p = player_.get())
    bonus_.TakeBack(SpeedStats(*p));
  else
    bonus_.Forget();
  appliedPercent = 0;
  appliedSteps = 0;
}

}  // namespace rf
