#pragma once
// The turret the tree boss throws. It flies like a straight enemy shot; at
// the end of its flight it roots where it is and becomes a turret: it spins,
// its thorn crown grows over `turretStartDelay` seconds, and it fires
// `turretMagazineSize` aimed shots from the plain shot pool, one every
// 60 / `turretfireRate` seconds, then withers. Touching the player hurts and
// ends it, in flight or as a turret.
#include "common/sound_clip.h"
#include "enemies/enemy_projectile.h"
#include "platform/name.h"

namespace rf {

class TreeBossRotatingThornProjectile : public EnemyProjectile {
  RF_COMPONENT(TreeBossRotatingThornProjectile)
 public:
  // ---- Tuning values.
  float turretfireRate = 80;  // shots per minute
  int turretMagazineSize = 12;
  float turretModRotateSpeed = 500;  // degrees per second
  float turretStartDelay = 1;
  std::string bulletParent = "Crown";  // child shown as the turret grows
  Vec2 bulletParentTargetScale{1, 1};
  Name destroyVfx;  // template ("" = none)
  SoundClip turretActivateSfx, fireSfx;
  float projDamage = 0.5f, projSpeed = 9, projLifeTime = 4;

  // ---- State.
  bool turretAttack = false;
  Ref<EnemyProjectilePools> poolManager;
  int shotsFired = 0;  // of this turret's magazine

  // End of the flight: roots as a turret (once).
  void DestroyObj() override;

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 protected:
  void OnHitPlayer() override;

 private:
  Sequence TurretSequence();
  void FireOne();
};

// A shot with the enemy shot's own behaviour and nothing of its own.
class TteeBossRotatingThornProjectile : public EnemyProjectile {
  RF_COMPONENT(TteeBossRotatingThornProjectile)
};

}  // namespace rf
