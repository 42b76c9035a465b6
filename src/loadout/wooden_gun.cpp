/*
 * On activation every gun of the run gets its own held change covering damage, fire rate,
 * accuracy, recoil, range and bullet speed, stored beside a handle to that gun. Deactivation walks
 * the same list and takes each change back. applied_ keeps a second activation from stacking the
 * changes.
 */
#include "loadout/wooden_gun.h"

#include "loadout/memoricall_run.h"
#include "platform/tuning.h"
#include "weapons/weapon.h"

namespace rf {
namespace {
// Make and TakeBack both get their stats from here, so the two lists agree in content and order. A
// stat newly changed on activation must be added here too.
HeldChange<7>::Stats GunStats(Weapon& w) {
  return {&w.currentDamage, &w.currentFireRate,       &w.currentNormalMissDegree, &w.currentMaxMissDegree,
          &w.currentRecoil, &w.currentEffectiveRange, &w.currentProjectileSpeed};
}
}  // namespace

void WoodenGun::Tune(Tuner& t) {
  // Accuracy has the mirrored range -1000 to 100 because it is negated on use, which gives the
  // miss degree the same -100 to 1000 as the others.
  t("changeDamagePercent", changeDamagePercent, Range{-100, 1000})("changeFireRatePercent", changeFireRatePercent,
                                                                   Range{-100, 1000})(
      "changeAccuracyPercent", changeAccuracyPercent, Range{-1000, 100})("changeRecoilPercent", changeRecoilPercent,
                                                                         Range{-100, 1000})(
      "changeRangePercent", changeRangePercent, Range{-100, 1000})("changeBulletSpeedPercent", changeBulletSpeedPercent,
                                                                   Range{-100, 1000});
}

void WoodenGun::Initialize() {
  Memoricall::Initialize();
  guns_.clear();
  applied_ = false;
}

void WoodenGun::OnMemoricallActivate() {
  OnCollectMemoricall();
  if (applied_) return;
  guns_.clear();
  for (Ref<Weapon>& g : RunGuns(*this)) {
    Weapon* w = g.get();
    GunChange& c = guns_.emplace_back(GunChange{g, {}});
    c.change.Make(GunStats(*w), [&] {
      w->ChangeDamage(changeDamagePercent);
      w->ChangeFireRate(changeFireRatePercent);
      // Better accuracy means a smaller miss angle: 20 percent is passed on as -20.
      w->ChangeNormalMissDegree(-changeAccuracyPercent);
      w->ChangeRecoil(changeRecoilPercent);
      w->ChangeEffectiveRange(changeRangePercent);
      w->ChangeProjectileSpeed(changeBulletSpeedPercent);
    });
  }
  applied_ = true;
}

void WoodenGun::OnMemoricallDeactivate() {
  if (!applied_) return;
  // Guns that no longer exist are skipped; their records go with the list.
  for (GunChange& c : guns_)
    if (Weapon* w = c.gun.get()) c.change.TakeBack(GunStats(*w));
  guns_.clear();
  applied_ = false;
}

}  // namespace rf
