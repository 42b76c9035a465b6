/*
 * Activation applies one experience-gain change to the run's level manager and keeps a handle to
 * it, so that deactivation can take the change back from the same object.
 */
#include "loadout/water_bucket_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "player/player_level_manager.h"

namespace rf {

void WaterBucketMemoricall::Tune(Tuner& t) { t("changeXpGetPercent", changeXpGetPercent, Range{-100, 1000}); }

void WaterBucketMemoricall::Initialize() {
  Memoricall::Initialize();
  change_.Forget();
  levels_.Reset();
}

void WaterBucketMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  levels_ = RunLevelManager(*this);
  PlayerLevelManager* l = levels_.get();
  // A change already held is not made a second time, so a repeated activation does not stack the
  // percentage.
  if (!l || change_.held()) return;
  change_.Make({&l->currentNumberOfXpGetMultyplier}, [&] { l->ChangeXpGetMultyplier(changeXpGetPercent); });
}

void WaterBucketMemoricall::OnMemoricallDeactivate() {
  // Must run before the handle is reset, because it needs the manager's stat.
  if (PlayerLevelManager* l = levels_.get()) change_.TakeBack({&l->currentNumberOfXpGetMultyplier});
  change_.Forget();
  levels_.Reset();
}

}  // namespace rf
