/*
 * Shots from the guns gathered at activation advance one shared counter, and `pending` pairs each
 * bonus put on those guns with one removal.
 */
#include "loadout/pumice_necklace_memoricall.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "weapons/weapon.h"

namespace rf {

void PumiceNecklaceMemoricall::Tune(Tuner& t) {
  t("everyCountOfBulletToBuff", everyCountOfBulletToBuff, Range{1, 10000})("bulletCountBuff", bulletCountBuff,
                                                                           Range{0, 100});
}

void PumiceNecklaceMemoricall::Initialize() {
  Memoricall::Initialize();
  counter = 0;
  pending = false;
  guns_.clear();
}

void PumiceNecklaceMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  counter = 0;
  pending = false;
  guns_ = RunGuns(*this);
  for (auto& g : guns_)
    if (Weapon* gun = g.get()) gun->OnFireEvent.Add(this, [this] { OnFire(); });
}

void PumiceNecklaceMemoricall::OnMemoricallDeactivate() {
  for (auto& g : guns_)
    if (Weapon* gun = g.get()) gun->OnFireEvent.RemoveAll(this);
  // Letting go between the charging shot and the boosted one would otherwise leave the extra
  // projectiles on the guns.
  if (pending) ChangeBonus(-1);
  pending = false;
  guns_.clear();
}

void PumiceNecklaceMemoricall::OnFire() {
  counter += 1;
  // The old bonus comes off before the count is tested, so bonuses never stack.
  if (pending) {
    ChangeBonus(-1);
    pending = false;
  }
  // With 5, shot 4 arms shot 5, whose own event counts 1, so shot 8 arms shot 9.
  if (counter >= everyCountOfBulletToBuff - 1) {
    ChangeBonus(+1);
    pending = true;
    counter = 0;
  }
}

void PumiceNecklaceMemoricall::ChangeBonus(int sign) {
  for (auto& g : guns_)
    if (Weapon* gun = g.get()) gun->ChangeProjectileCount(sign * bulletCountBuff);
}

}  // namespace rf
