/*
 * Activation subscribes one handler to the failed-reload event of each gun the run has at that
 * moment, and each failed reload then applies frost to the damageable targets in a circle around
 * the player. Deactivation has to unsubscribe before it clears guns_, because that list is the way
 * back to the subscriptions.
 */
#include "loadout/eraser_memoricall.h"

#include "common/damageable.h"
#include "loadout/memoricall_run.h"
#include "platform/physics.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {

void EraserMemoricall::Tune(Tuner& t) {
  t("frostExplosionVfx", frostExplosionVfx)("frostExplosionRadius", frostExplosionRadius, Range{0, 100})(
      "frostExplosionEffectPercent", frostExplosionEffectPercent, Range{0, 100})(
      "frostExplosionEffectDuration", frostExplosionEffectDuration, Range{0, 600})("frostExplosionSfx",
                                                                                   frostExplosionSfx);
}

void EraserMemoricall::Initialize() {
  Memoricall::Initialize();
  player_.Reset();
  guns_.clear();
  hits_.clear();
}

void EraserMemoricall::OnMemoricallActivate() {
  OnCollectMemoricall();
  player_ = RunPlayer(*this);
  guns_ = RunGuns(*this);
  for (auto& g : guns_)
    if (Weapon* gun = g.get()) gun->OnReloadFailed.Add(this, [this] { OnReloadFailed(); });
}

void EraserMemoricall::OnMemoricallDeactivate() {
  // A gun destroyed in the meantime resolves to null and is skipped.
  for (auto& g : guns_)
    if (Weapon* gun = g.get()) gun->OnReloadFailed.RemoveAll(this);
  guns_.clear();
  player_.Reset();
}

void EraserMemoricall::OnReloadFailed() {
  Player* p = player_.get();
  if (!p) return;
  Scene& scene = p->scene();
  Vec2 at = p->gameObject().position();
  // An empty or unknown template costs only the look: the sound and the frost still follow.
  if (!frostExplosionVfx.empty() && Templates::Exists(frostExplosionVfx))
    Templates::Instantiate(frostExplosionVfx, at, 0, nullptr, &scene);
  PlaySoundClip(frostExplosionSfx);
  Physics::OverlapCircle(scene, at, frostExplosionRadius, hits_);
  for (Collider* c : hits_)
    if (IDamageable* target = FindDamageable(*c))
      target->GetFrostEffect(frostExplosionEffectPercent, frostExplosionEffectDuration);
  // Emptied at once so that no raw collider pointers are kept until the next burst.
  hits_.clear();
}

}  // namespace rf
