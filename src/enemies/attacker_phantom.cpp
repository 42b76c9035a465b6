/*
 * Runs a charge-and-fire cycle on top of keep-distance movement. Each frame Update lets
 * keep_distance::Frame decide whether to fire; if not, and the shot is not ready, StepCharge moves
 * the charge on. FireProjectile closes the cycle through RestartCharge. OnEnable has to come
 * first, since it finds the ball and the pools the others use.
 */
#include "enemies/attacker_phantom.h"

#include <cmath>

#include "enemies/enemy_projectile.h"
#include "enemies/enemy_projectile_pools.h"
#include "platform/hash.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void AttackerPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  // A charge time of 0 would fire every frame; content must give a real one.
  t("attackRadius", attackRadius, Range{0, 100})("chargeBall", chargeBall)("chargeTime", chargeTime, Range{0.1, 600})(
      "projectileTargetScale", projectileTargetScale, Range{0, 100})("projectileType", projectileType, Range{0, 1})(
      "projSpeed", projSpeed, Range{0, 1000})("projLifeTime", projLifeTime, Range{0, 3600})(
      "projDamage", projDamage, Range{0, 1e6})("fireSfx", fireSfx);
}

// An empty name passes: such a phantom charges without a ball and fires from its own position.
void AttackerPhantom::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "chargeBall", chargeBall, problems);
}

void AttackerPhantom::OnEnable() {
  Init();
  ball = chargeBall.empty() ? nullptr : gameObject().Find(chargeBall);
  projectilePools = RefTo(scene().FindObjectOfType<EnemyProjectilePools>(true));
  RestartCharge();
}

void AttackerPhantom::RestartCharge() {
  projectileCharged = false;
  chargeProgress = 0;
  if (GameObject* b = ball.get()) b->SetLocalScale({0, 0});
}

// The ball shows the charge so far, then the charge moves on by one frame.
void AttackerPhantom::StepCharge() {
  if (GameObject* b = ball.get()) b->SetLocalScale(projectileTargetScale * chargeProgress);
  // With a chargeTime of 3 and frames of 1/60 s each frame adds about 0.0056, so a charge takes
  // about 180 frames. A time of 0 completes it at once instead of dividing by it.
  chargeProgress = chargeTime > 0 ? chargeProgress + Time::deltaTime() / chargeTime : 1;
  if (chargeProgress >= 1) {
    chargeProgress = 1;
    projectileCharged = true;
    if (GameObject* b = ball.get()) b->SetLocalScale(projectileTargetScale);
  }
}

void AttackerPhantom::Update() {
  if (dead) return;
  // Enemy::Update is not called, because it would send the phantom to the player's own position.
  if (keep_distance::Frame(*this, attackRadius, projectileCharged))
    FireProjectile();
  else if (!projectileCharged)
    StepCharge();
}

void AttackerPhantom::HashState(StateHasher& h) const {
  Enemy::HashState(h);
  h.Add(chargeProgress);
  h.Add(projectileCharged);
}

Vec2 AttackerPhantom::FirePosition() const {
  const GameObject* b = ball.get();
  return b ? b->position() : gameObject().position();
}

bool AttackerPhantom::Shoot(bool tracer, Vec2 direction) {
  EnemyProjectilePools* pools = projectilePools.get();
  if (!pools) return false;
  NormallEnemyProjectile* shot =
      tracer ? pools->EnemyTraserProjectilePool.Get() : pools->EnemyNormalProjectilePool.Get();
  if (!shot) return false;
  shot->gameObject().SetPosition(FirePosition());
  shot->Setup(projSpeed, projDamage, projLifeTime, direction);
  return true;
}

void AttackerPhantom::FireProjectile() {
  GameObject* p = player.get();
  Vec2 from = FirePosition();
  // Aimed from the ball, not the body, and passed on at full length; without a player the shot
  // goes right.
  Vec2 direction = p ? p->position() - from : Vec2{1, 0};
  if (Shoot(projectileType != 0, direction)) PlaySFX(fireSfx);
  // Restarts even when the pool gave no shot, so the next try comes a whole charge later, not on
  // the next frame.
  RestartCharge();
}

}  // namespace rf
