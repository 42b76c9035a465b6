/*
 * Fires fans of pooled shots at a fixed rate while the boss allows it, and kicks the gun's picture
 * with each volley. Being enabled subscribes the gun to the boss's shoot signal and being disabled
 * unsubscribes it, so only guns that are switched on hear it. Update combines that permission with
 * its own timer, calls Fire, and moves the recoil on every frame. The recoil works between the
 * rest pose saved in Awake and a kicked pose set by StartRecoil.
 */
#include "bosses/shadow_boss_weapon.h"

#include <algorithm>

#include "bosses/shadow_boss.h"
#include "bosses/shadow_boss_projectile.h"
#include "enemies/enemy.h"
#include "platform/copy_pools.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void ShadowBossWeapon::Tune(Tuner& t) {
  // fireRate divides a minute and times the recoil: it must be above 0.
  t("projectilePrefab", projectilePrefab)("muzzle", muzzle)("gunSprite", gunSprite)("damage", damage, Range{0, 1e6})(
      "fireRate", fireRate, Range{1, 6000})("bulletsPerShot", bulletsPerShot, Range{0, 64})(
      "angleBetweenBullets", angleBetweenBullets, Range{0, 360})("attackRange", attackRange, Range{0, 100})(
      "lifeTime", lifeTime, Range{0, 60})("projectileSpeed", projectileSpeed, Range{0, 100})(
      "maxMissDegree", maxMissDegree, Range{0, 180})("explosiveBullet", explosiveBullet)(
      "explodeRadius", explodeRadius, Range{0, 20})("fireSfx", fireSfx)("recoilOffsetX", recoilOffsetX, Range{-5, 5})(
      "recolilRotateZ", recolilRotateZ, Range{-180, 180})("recoilAnimeSpeedMultiplier", recoilAnimeSpeedMultiplier,
                                                          Range{0.01, 100});
}

void ShadowBossWeapon::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "muzzle", muzzle, problems);
  NeedChild(*this, "gunSprite", gunSprite, problems);
  // The shot is a template and not a child, so it is looked up by name; an empty name is accepted.
  if (!projectilePrefab.empty() && !Templates::Exists(projectilePrefab))
    problems.push_back("projectilePrefab: no template \"" + projectilePrefab.str() + "\"");
}

void ShadowBossWeapon::Awake() {
  muzzle_ = muzzle.empty() ? nullptr : gameObject().Find(muzzle);
  sprite_ = gunSprite.empty() ? nullptr : gameObject().Find(gunSprite);
  if (GameObject* s = sprite_.get()) {
    // The rest pose is taken before any kick has moved the picture; every recoil ends on it.
    initSpritePos = s->localPosition();
    initSpriteAngles = s->localRotation();
  }
}

// An enabled gun starts unready and listens to its boss.
void ShadowBossWeapon::OnEnable() {
  readyFire = false;
  allowFire = false;
  fireTimeSpent = 0;
  boss = RefTo(GetComponentInParent<ShadowBoss>());
  if (ShadowBoss* b = boss.get()) {
    listening_ = b->OnSetShootCondition.Add(this, [this](bool allow) { AllowFire(allow); });
    listeningTo_ = boss;
  }
}

void ShadowBossWeapon::OnDisable() {
  // Removes through the boss that was subscribed to, which is kept apart from the public `boss`
  // field.
  if (ShadowBoss* b = listeningTo_.get()) b->OnSetShootCondition.Remove(listening_);
  listeningTo_.Reset();
  listening_ = {};
  allowFire = false;
  // A gun put away in mid-kick goes back to rest at once, since StepRecoil gets no more frames to
  // finish it.
  recoilPhase_ = 0;
  SetPicture(initSpritePos, initSpriteAngles);
}

void ShadowBossWeapon::Update() {
  if (readyFire) {
    // readyFire stays set while firing is not allowed, so a loaded gun shoots on the first frame
    // it may.
    if (!allowFire) {
      StepRecoil();
      return;
    }
    Fire();
    readyFire = false;
    fireTimeSpent = 0;
  }
  fireTimeSpent += Time::deltaTime();
  // fireRate is shots per minute: at 30 the gun is ready once more than 60 / 30 = 2 s have passed.
  // A gun just enabled waits this long too.
  if (fireTimeSpent > 60 / fireRate) readyFire = true;
  StepRecoil();
}

float ShadowBossWeapon::FanOffset(int b, int count, float between) {
  // Centres the fan on the aim. Three bullets 10 degrees apart get -10, 0 and 10; four get -15,
  // -5, 5 and 15.
  return static_cast<float>(b) * between - static_cast<float>(count - 1) * between / 2;
}

// The muzzle's right axis as drawn: a mirrored body (the boss facing left)
// turns it to the other side.
Vec2 ShadowBossWeapon::ShotDirection(float offsetDeg) const {
  const GameObject* m = muzzle_.get();
  const GameObject& from = m ? *m : gameObject();
  Vec2 aim = from.right();
  if (from.lossyScale().x < 0) aim.x = -aim.x;
  return aim.Rotated(offsetDeg);
}

void ShadowBossWeapon::Fire() {
  const GameObject* m = muzzle_.get();
  Vec2 at = m ? m->position() : gameObject().position();
  // One miss angle serves the whole volley, so the fan turns as a whole and keeps its spacing. A
  // miss of 5 turns -10, 0, 10 into -5, 5, 15.
  float miss = Random::Range(-maxMissDegree, maxMissDegree);
  if (!projectilePrefab.empty()) {
    CopyPools& pools = CopyPoolsOf(scene());
    for (int b = 0; b < bulletsPerShot; ++b) {
      Vec2 dir = ShotDirection(miss + FanOffset(b, bulletsPerShot, angleBetweenBullets));
      GameObject* o = pools.Take(projectilePrefab, at, dir.AngleDeg());
      if (auto* shot = o ? o->GetComponent<ShadowBossProjectile>() : nullptr)
        shot->Setup(projectileSpeed, damage, lifeTime, dir, explosiveBullet, explodeRadius);
    }
  }
  PlaySoundClip(fireSfx);
  StartRecoil();
}

// A new kick replaces a running one, from where the picture is now.
void ShadowBossWeapon::StartRecoil() {
  const GameObject* s = sprite_.get();
  if (!s) return;
  kickedPos_ = s->localPosition() + Vec2{recoilOffsetX, 0};
  kickedAngle_ = s->localRotation() + recolilRotateZ;
  recoilPhase_ = 1;
  recoilT_ = 0;
}

void ShadowBossWeapon::StepRecoil() {
  if (recoilPhase_ == 0) return;
  // The kick out and the way back take half a shot interval each at multiplier 1. At fireRate 30
  // the speed is 2 * 30 / 60 = 1, so 1 s each way.
  float speed = recoilAnimeSpeedMultiplier * 2 * fireRate / 60;
  auto pose = [&](float t) {
    SetPicture(initSpritePos + (kickedPos_ - initSpritePos) * t,
               initSpriteAngles + (kickedAngle_ - initSpriteAngles) * t);
  };
  // Phase 1 runs t up from 0 to 1, phase 2 runs it back down, and phase 0 is rest.
  if (recoilPhase_ == 1) {
    recoilT_ += Time::deltaTime() * speed;
    if (recoilT_ < 1) return pose(recoilT_);
    SetPicture(kickedPos_, kickedAngle_);
    recoilPhase_ = 2;
    recoilT_ = 1;
    return;
  }
  recoilT_ -= Time::deltaTime() * speed;
  if (recoilT_ > 0) return pose(recoilT_);
  // Set exactly, so no rounding is left over to build up from shot to shot.
  SetPicture(initSpritePos, initSpriteAngles);
  recoilPhase_ = 0;
}

void ShadowBossWeapon::SetPicture(Vec2 pos, float angle) {
  if (GameObject* s = sprite_.get()) {
    s->SetLocalPosition(pos);
    s->SetLocalRotation(angle);
  }
}

}  // namespace rf
