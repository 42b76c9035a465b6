#pragma once
// A gun the shadow boss holds. Only the gun in hand is enabled; while
// enabled it listens to the boss's shoot condition (the player in its range
// and the boss not dashing). It fires at most `fireRate` volleys a minute:
// after a volley it waits 60 / fireRate seconds, then stays ready until the
// condition allows, and fires at once when it does. A volley is
// `bulletsPerShot` shots fanned `angleBetweenBullets` apart about the
// muzzle's aim, all turned by one miss angle, from pooled copies of
// `projectilePrefab`. Each volley kicks the gun's picture back and up and
// eases it home again.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/name.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class ShadowBoss;

class ShadowBossWeapon : public Component {
  RF_COMPONENT(ShadowBossWeapon)
 public:
  // ---- Tuning values.
  Name projectilePrefab;             // a ShadowBossProjectile template
  std::string muzzle = "Muzzle";     // child: where shots leave, its right axis the aim
  std::string gunSprite = "Sprite";  // child: the gun's picture, moved by the recoil
  float damage = 0.5f;
  float fireRate = 300;  // volleys per minute
  int bulletsPerShot = 1;
  float angleBetweenBullets = 15;
  float attackRange = 7;
  float lifeTime = 3;
  float projectileSpeed = 6;
  float maxMissDegree = 10;
  bool explosiveBullet = false;
  float explodeRadius = 1;
  SoundClip fireSfx;
  float recoilOffsetX = -0.2f;
  float recolilRotateZ = 20;
  float recoilAnimeSpeedMultiplier = 1.25f;

  // ---- Run-time state.
  bool readyFire = false;
  bool allowFire = false;
  float fireTimeSpent = 0;
  Ref<ShadowBoss> boss;
  Vec2 initSpritePos;
  float initSpriteAngles = 0;

  float GetAttackRange() const { return attackRange; }
  void AllowFire(bool allow) { allowFire = allow; }
  // One volley now (see the top of this file).
  void Fire();
  // The world direction of a shot `offsetDeg` from the muzzle's aim.
  Vec2 ShotDirection(float offsetDeg) const;
  // The fan's turn of shot `b` of a volley, before the miss angle.
  static float FanOffset(int b, int bulletsPerShot, float angleBetweenBullets);
  bool Recoiling() const { return recoilPhase_ != 0; }

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartRecoil();
  void StepRecoil();
  void SetPicture(Vec2 pos, float angle);
  Ref<GameObject> muzzle_, sprite_;
  ListenerId listening_;
  Ref<ShadowBoss> listeningTo_;
  // The recoil: 0 at rest, 1 kicking out, 2 easing home; t in [0, 1].
  int recoilPhase_ = 0;
  float recoilT_ = 0;
  Vec2 kickedPos_;
  float kickedAngle_ = 0;
};

}  // namespace rf
