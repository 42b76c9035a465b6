/*
 * Listens for collected flowers between activation and deactivation and turns each batch into
 * percentage changes on the guns captured at activation. Deactivation drops the listener but
 * leaves flowerCount alone, so taking the item up again carries on towards the same limit.
 */
#include "loadout/dried_flower_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "run/game_manager.h"
#include "weapons/weapon.h"

namespace rf {

void DriedFlowerMemoricall::Tune(Tuner& t) {
  t("damageBuffPerFlowerPercent", damageBuffPerFlowerPercent, Range{-100, 1000})(
      "fireRateBuffPerFlowerPercent", fireRateBuffPerFlowerPercent, Range{-100, 1000})(
      "maxCountOfBuffs", maxCountOfBuffs, Range{0, 10000});
}

void DriedFlowerMemoricall::Initialize() {
  Memoricall::Initialize();
  flowerCount = 0;
  run_.Reset();
  guns_.clear();
}

void DriedFlowerMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  guns_ = RunGuns(*this);
  run_ = RunGameManager(*this);
  if (GameManager* gm = run_.get()) gm->OnAddCrystalFlower.Add(this, [this](int count) { OnAddCrystalFlower(count); });
}

void DriedFlowerMemoricall::OnMemoricallDeactivate() {
  if (GameManager* gm = run_.get()) gm->OnAddCrystalFlower.RemoveAll(this);
  run_.Reset();
  guns_.clear();
}

void DriedFlowerMemoricall::OnAddCrystalFlower(int count) {
  // The limit is tested before the batch is added: at 14 of 15, a batch of 3 brings the count to
  // 17 and changes damage by 9 percent at the default 3.
  if (!run_ || flowerCount >= maxCountOfBuffs) return;
  flowerCount += count;
  float n = static_cast<float>(count);
  for (auto& g : guns_)
    if (Weapon* gun = g.get()) {
      gun->ChangeDamage(damageBuffPerFlowerPercent * n);
      gun->ChangeFireRate(fireRateBuffPerFlowerPercent * n);
    }
}

}  // namespace rf
