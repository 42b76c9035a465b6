/*
 * Flies as an ordinary enemy projectile until DestroyObj turns it into a turret, which grows its
 * crown, fires its magazine and recycles itself. turretAttack marks the switch from flight to
 * turret, and ended_ marks that the object is finished. Hitting the player in either state stops
 * the sequence and recycles the object early.
 */
#include "bosses/tree_boss_rotating_thorn_projectile.h"

#include "enemies/enemy.h"
#include "enemies/enemy_projectile_pools.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void TreeBossRotatingThornProjectile::Tune(Tuner& t) {
  EnemyProjectile::Tune(t);
  t("turretfireRate", turretfireRate, Range{1, 6000})("turretMagazineSize", turretMagazineSize, Range{0, 1000})(
      "turretModRotateSpeed", turretModRotateSpeed, Range{-36000, 36000})("turretStartDelay", turretStartDelay,
                                                                          Range{0, 600})("bulletParent", bulletParent)(
      "bulletParentTargetScale", bulletParentTargetScale, Range{0, 100})("destroyVfx", destroyVfx)(
      "turretActivateSfx", turretActivateSfx)("fireSfx", fireSfx)("projDamage", projDamage, Range{0, 1e6})(
      "projSpeed", projSpeed, Range{0, 1000})("projLifeTime", projLifeTime, Range{0, 3600});
}

void TreeBossRotatingThornProjectile::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "bulletParent", bulletParent, problems);
}

// Clears what an earlier use may have left, so the copy starts in flight with a full magazine and
// its crown shrunk to nothing.
void TreeBossRotatingThornProjectile::OnEnable() {
  poolManager = RefTo(scene().FindObjectOfType<EnemyProjectilePools>(true));
  turretAttack = false;
  shotsFired = 0;
  ended_ = false;
  if (GameObject* crown = bulletParent.empty() ? nullptr : gameObject().Find(bulletParent))
    crown->SetLocalScale({0, 0});
  Init();
}

void TreeBossRotatingThornProjectile::Update() {
  if (!turretAttack) {
    EnemyProjectile::Update();
    return;
  }
  // At the default 500 degrees per second, a frame of 0.02 seconds turns it by 10 degrees.
  gameObject().SetRotation(gameObject().rotation() + turretModRotateSpeed * Time::deltaTime());
}

void TreeBossRotatingThornProjectile::DestroyObj() {
  if (Ended() || turretAttack) return;
  // Set before the sequence starts, so a second call cannot restart the turret.
  turretAttack = true;
  StartSequence("Turret", TurretSequence());
}

Sequence TreeBossRotatingThornProjectile::TurretSequence() {
  PlaySoundClip(turretActivateSfx);
  GameObject* crown = bulletParent.empty() ? nullptr : gameObject().Find(bulletParent);
  for (float t = 0; t<1; t += turretStartDelay> 0 ? Time::deltaTime() / turretStartDelay : 1) {
    if (crown) crown->SetLocalScale(bulletParentTargetScale * t);
    co_await NextFrame();
  }
  if (crown) crown->SetLocalScale(bulletParentTargetScale);
  for (int i = 0; i < turretMagazineSize; ++i) {
    FireOne();
    // At 80 shots a minute the wait is 0.75 seconds. It follows the last shot too, so 12 shots
    // take about 9 seconds before the turret goes.
    co_await WaitSeconds{60 / turretfireRate};
  }
  ended_ = true;
  if (!destroyVfx.empty()) CopyPoolsOf(scene()).Take(destroyVfx, gameObject().position());
  Recycle(&gameObject());
}

// One aimed shot from the plain shot pool.
void TreeBossRotatingThornProjectile::FireOne() {
  EnemyProjectilePools* pools = poolManager.get();
  NormallEnemyProjectile* shot = pools ? pools->EnemyNormalProjectilePool.Get() : nullptr;
  // With no pool or no shot to be had, this turn of the magazine passes without a shot and
  // shotsFired stays as it was.
  if (!shot) return;
  Vec2 at = gameObject().position();
  shot->gameObject().SetPosition(at);
  GameObject* p = player.get();
  // Aims at where the player is now; without a player it fires straight up.
  shot->Setup(projSpeed, projDamage, projLifeTime, p ? p->position() - at : Vec2{0, 1});
  ++shotsFired;
  PlaySoundClip(fireSfx);
}

void TreeBossRotatingThornProjectile::OnHitPlayer() {
  ended_ = true;
  CancelInvoke();
  // Stops the firing loop before the object is recycled, so it cannot go on shooting or recycle
  // the object again.
  StopSequence("Turret");
  Recycle(&gameObject());
}

void TreeBossRotatingThornProjectile::HashState(StateHasher& h) const {
  EnemyProjectile::HashState(h);
  h.Add(turretAttack);
  h.Add(shotsFired);
}

}  // namespace rf
