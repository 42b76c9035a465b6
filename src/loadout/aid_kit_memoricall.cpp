/*
 * Speeds the player up for a while after each healing item. Activation subscribes to the player's
 * event, each event applies the buff and times its end, and deactivation unsubscribes and takes
 * back a buff still running. What was changed is held in buff_ so that EndBuff can undo it.
 */
#include "loadout/aid_kit_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "player/player.h"

namespace rf {
namespace {
// Applying and taking back must name the same stats in the same order, so both get their list
// here.
HeldChange<3>::Stats BuffStats(Player& p) {
  return {&p.currentRunSpeed, &p.currentWalkSpeed, &p.currentDashChargeSpeedMultyPlier};
}
}  // namespace

void AidKitMemoricall::Tune(Tuner& t) {
  t("moveSpeedBuffPercent", moveSpeedBuffPercent, Range{-100, 1000})(
      "moveDashChargeSpeedPercent", moveDashChargeSpeedPercent, Range{-100, 1000})("buffsDuration", buffsDuration,
                                                                                   Range{0, 3600});
}

void AidKitMemoricall::Initialize() {
  Memoricall::Initialize();
  running = false;
  buff_.Forget();
  player_.Reset();
}

void AidKitMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  player_ = RunPlayer(*this);
  if (Player* p = player_.get()) p->OnGetHealingItem.Add(this, [this] { OnGetHealingItem(); });
}

void AidKitMemoricall::OnMemoricallDeactivate() {
  if (Player* p = player_.get()) p->OnGetHealingItem.RemoveAll(this);
  // Must come before player_ is reset: without the player EndBuff can only forget the change, and
  // the speeds would stay altered.
  if (running) EndBuff();
  player_.Reset();
}

void AidKitMemoricall::OnGetHealingItem() {
  Player* p = player_.get();
  if (!p) return;
  // The old buff goes first, so items do not stack but restart the time: at a duration of 5, items
  // at 0 and 3 seconds give one buff that ends at 8.
  if (running) EndBuff();
  buff_.Make(BuffStats(*p), [&] {
    p->ChangeRunSpeed(moveSpeedBuffPercent);
    p->ChangeWalkSpeed(moveSpeedBuffPercent);
    p->ChangeDashChargeSpeedMultyPlier(moveDashChargeSpeedPercent);
  });
  running = true;
  Invoke("EndBuff", buffsDuration, [this] { EndBuff(); });
}

void AidKitMemoricall::EndBuff() {
  if (Player* p = player_.get())
    buff_.TakeBack(BuffStats(*p));
  else
    buff_.Forget();
  running = false;
  // When the buff ends early its timer is still pending, and would cut the next buff short.
  CancelInvoke("EndBuff");
}

}  // namespace rf
