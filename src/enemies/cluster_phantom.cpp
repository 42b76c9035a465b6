/*
 * Drives a three-step charge (arms up, ball growing, ready) and fires one pooled cluster shot when
 * it is over. Update asks keep_distance::Frame whether to fire and otherwise hands the frame to
 * StepCharge until the shot is ready. chargeProgress is shared by the steps and starts from 0 in
 * each of the first two. RestartCharge puts the step, the ball and the hands back together, both
 * on enabling and after firing.
 */
#include "enemies/cluster_phantom.h"

#include "enemies/attacker_phantom.h"
#include "enemies/enemy_projectile.h"
#include "enemies/enemy_projectile_pools.h"
#include "platform/hash.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {
namespace {
// An empty name gives null, which the later null checks skip, so a phantom may go without a ball
// or a hand.
GameObject* Child(GameObject& self, const std::string& name) { return name.empty() ? nullptr : self.Find(name); }
}  // namespace

void ClusterPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("attackRadius", attackRadius, Range{0, 100})("chargeBall", chargeBall)("chargeTime", chargeTime, Range{0.1, 600})(
      "projectileTargetScale", projectileTargetScale, Range{0, 100})("rightHand", rightHand)("leftHand", leftHand)(
      "initRightHandRotation", initRightHandRotation, Range{-360, 360})("targetRightHandRotation",
                                                                        targetRightHandRotation, Range{-360, 360})(
      "initLeftHandRotation", initLeftHandRotation, Range{-360, 360})("targetLeftHandRotation", targetLeftHandRotation,
                                                                      Range{-360, 360})(
      "startAnimeDuration", startAnimeDuration, Range{0, 60})("projSpeed", projSpeed, Range{0, 1000})(
      "projLifeTime", projLifeTime, Range{0, 3600})("projDamage", projDamage, Range{0, 1e6})("fireSfx", fireSfx);
}

void ClusterPhantom::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "chargeBall", chargeBall, problems);
  NeedChild(*this, "rightHand", rightHand, problems);
  NeedChild(*this, "leftHand", leftHand, problems);
}

void ClusterPhantom::OnEnable() {
  Init();
  ball = Child(gameObject(), chargeBall);
  right = Child(gameObject(), rightHand);
  left = Child(gameObject(), leftHand);
  projectilePools = RefTo(scene().FindObjectOfType<EnemyProjectilePools>(true));
  RestartCharge();
}

// Clears projectileCharged and chargeStep together; they must agree, as Update reads the first and
// StepCharge the second.
void ClusterPhantom::RestartCharge() {
  projectileCharged = false;
  chargeStep = ChargeStep::RaisingArms;
  chargeProgress = 0;
  if (GameObject* b = ball.get()) b->SetLocalScale({0, 0});
  SetHands(0);
}

// Turns each hand by the fraction t of the angle DeltaAngle gives: from 10 degrees with a
// difference of 90, t = 0.5 sets 55.
void ClusterPhantom::SetHands(float t) {
  using keep_distance::DeltaAngle;
  if (GameObject* r = right.get())
    r->SetLocalRotation(initRightHandRotation + DeltaAngle(initRightHandRotation, targetRightHandRotation) * t);
  if (GameObject* l = left.get())
    l->SetLocalRotation(initLeftHandRotation + DeltaAngle(initLeftHandRotation, targetLeftHandRotation) * t);
}

// One frame of the charge: the arms rise, then the ball grows as they come down.
void ClusterPhantom::StepCharge() {
  float dt = Time::deltaTime();
  if (chargeStep == ChargeStep::RaisingArms) {
    // Posed before the progress moves on, so the first frame shows the arms at their initial
    // rotations.
    SetHands(chargeProgress);
    chargeProgress = startAnimeDuration > 0 ? chargeProgress + dt / startAnimeDuration : 1;
    if (chargeProgress < 1) return;
    // The last step can carry the progress past 1, so the target pose is set exactly here.
    SetHands(1);
    chargeStep = ChargeStep::Charging;
    // Without this reset the ball would show at full size at once and the charge would end on the
    // next frame.
    chargeProgress = 0;
    return;
  }
  if (GameObject* b = ball.get()) b->SetLocalScale(projectileTargetScale * chargeProgress);
  // The hands run opposite to the ball: at a progress of 0.25 the ball has a quarter of its scale
  // and the hands are still three quarters raised.
  SetHands(1 - chargeProgress);
  chargeProgress = chargeTime > 0 ? chargeProgress + dt / chargeTime : 1;
  if (chargeProgress < 1) return;
  if (GameObject* b = ball.get()) b->SetLocalScale(projectileTargetScale);
  SetHands(0);
  chargeStep = ChargeStep::Charged;
  chargeProgress = 1;
  projectileCharged = true;
}

void ClusterPhantom::Update() {
  if (dead) return;
  if (keep_distance::Frame(*this, attackRadius, projectileCharged))
    FireProjectile();
  else if (!projectileCharged)
    StepCharge();
}

void ClusterPhantom::HashState(StateHasher& h) const {
  Enemy::HashState(h);
  // The step is hashed because a progress of 0.5 can mean arms half raised or a ball half grown.
  // projectileCharged needs no entry, being true just when the step is Charged.
  h.Add(static_cast<int>(chargeStep));
  h.Add(chargeProgress);
}

void ClusterPhantom::FireProjectile() {
  GameObject* b = ball.get();
  Vec2 from = b ? b->position() : gameObject().position();
  GameObject* p = player.get();
  EnemyProjectilePools* pools = projectilePools.get();
  if (EnemyClusterProjectile* shot = pools ? pools->EnemyClusterProjectilePool.Get() : nullptr) {
    shot->gameObject().SetPosition(from);
    shot->Setup(projSpeed, projDamage, projLifeTime, p ? p->position() - from : Vec2{1, 0});
    PlaySFX(fireSfx);
  }
  // Reached with or without a shot, so an empty pool costs a full new charge, and no sound plays
  // for it.
  RestartCharge();
}

}  // namespace rf
