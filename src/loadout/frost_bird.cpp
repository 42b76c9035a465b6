/*
 * Each frame Update beats the wings, keeps or replaces the target, then flies at a steady speed
 * towards a living enemy hitbox or eases towards a place beside the player. StartAttack drives the
 * next steps through two flags: attackCharged stays false until the delayed OnAttackCharge, and
 * attackedToTarget makes the next Update search afresh. Once runOut is set, the RunOut sequence
 * alone moves the bird and Update only animates the wings.
 */
#include "loadout/frost_bird.h"

#include <algorithm>
#include <cmath>

#include "common/tags.h"
#include "enemies/enemy.h"
#include "loadout/summon_strikes.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"

namespace rf {

void FrostBird::Tune(Tuner& t) {
  t("moveSpeed", moveSpeed, Range{0, 1000})("defenseRadius", defenseRadius, Range{0, 1000})(
      "attackDamge", attackDamge, Range{0, 1e5})("attackExplosionRadius", attackExplosionRadius, Range{0, 1000})(
      "frostEffectSlowPercent", frostEffectSlowPercent, Range{0, 100})(
      "frostEffectDuraton", frostEffectDuraton, Range{0, 600})("attackChageDelay", attackChageDelay, Range{0, 600})(
      "birdNoTargetPos", birdNoTargetPos, Range{-100, 100})("attackVfx", attackVfx)("attackVfxSound", attackVfxSound)(
      "exitPos", exitPos, Range{-1000, 1000})("flapSpeed", flapSpeed, Range{0, 1000});
}

void FrostBird::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "attackVfx", attackVfx, problems);
}

void FrostBird::Start() {
  player = scene().FindObjectOfType<Player>();
  attackCharged = true;
  if (Player* p = player.get()) currentMoveTarget = p->gameObject().position() + birdNoTargetPos;
  wingFront_ = gameObject().Find("Wing Front");
  wingBack_ = gameObject().Find("Wing Back");
  if (GameObject* ring = gameObject().Find("Frost Ring")) ring_ = ring->GetComponent<SpriteRenderer>();
}

bool FrostBird::HasLivingTarget() const {
  Collider* c = nearestEnemy.get();
  // The handle may still resolve while the collider is disabled or its object is being destroyed,
  // so both are tested as well as null.
  if (!c || !c->isActiveAndEnabled() || c->gameObject().destroying()) return false;
  const Enemy* enemy = c->gameObject().GetComponentInParent<Enemy>();
  // A hitbox with no Enemy on it or above it counts as living.
  return !enemy || !enemy->dead;
}

void FrostBird::FindNearestEnemy() {
  nearestEnemy = nullptr;
  Player* p = player.get();
  if (!p) return;
  Vec2 centre = p->gameObject().position();
  Physics::OverlapCircle(scene(), centre, defenseRadius, found_);
  float best = 0;
  for (Collider* c : found_) {
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    float d = Distance(centre, c->gameObject().position());
    // The first match is taken whatever best holds; after that only a strictly smaller distance
    // wins, so the earlier of two equals stays.
    if (!nearestEnemy || d < best) {
      nearestEnemy = c;
      best = d;
    }
  }
  found_.clear();
}

void FrostBird::Update() {
  float dt = Time::deltaTime();
  Flap(dt);
  Player* p = player.get();
  if (runOut || !p) return;
  // After an attack the search runs even if the target survived, since another enemy may now be
  // nearer the player.
  if (attackedToTarget || !HasLivingTarget()) {
    attackedToTarget = false;
    FindNearestEnemy();
  }
  Vec2 pos = gameObject().position();
  // Tested again because the search may have found nothing, or a hitbox whose enemy is already
  // dead, which it does not filter out.
  if (Collider* target = HasLivingTarget() ? nearestEnemy.get() : nullptr) {
    currentMoveTarget = target->gameObject().position();
    if (attackCharged && Distance(pos, currentMoveTarget) < 1) StartAttack();
    Vec2 to = currentMoveTarget - pos;
    // The cap keeps the bird from flying past its target: at speed 7 and a frame of 0.02 s it
    // moves at most 0.14 units.
    pos = pos + to.ClampedLength(moveSpeed * dt);
  } else {
    currentMoveTarget = p->gameObject().position() + birdNoTargetPos;
    // This closes a share dt of the gap, about 2 percent in a 0.02 s frame, so the bird trails a
    // moving player. moveSpeed plays no part here.
    pos = Lerp(pos, currentMoveTarget, Clamp01(dt));
  }
  gameObject().SetPosition(pos);
  Face(currentMoveTarget);
}

void FrostBird::Face(Vec2 target) {
  // With equal x neither branch runs and the bird keeps its present facing, so it does not flicker
  // when straight above or below the target.
  float x = gameObject().position().x;
  if (x < target.x)
    gameObject().SetLocalScale({-1, 1});
  else if (x > target.x)
    gameObject().SetLocalScale({1, 1});
}

void FrostBird::StartAttack() {
  attackCharged = false;
  attackedToTarget = true;
  // Until this fires the bird still chases targets but cannot burst.
  Invoke("OnAttackCharge", attackChageDelay, [this] { OnAttackCharge(); });
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Attack");
  if (GameObject* vfx = attackVfx.empty() ? nullptr : gameObject().Find(attackVfx))
    if (auto* burst = vfx->GetComponent<ParticleEmitter>()) burst->Emit(24);
  PlaySoundClip(attackVfxSound);
  attackPose_ = 1;
  summons::HitAround(scene(), gameObject().position(), attackExplosionRadius, attackDamge, frostEffectSlowPercent,
                     frostEffectDuraton);
}

void FrostBird::OnAttackCharge() { attackCharged = true; }

void FrostBird::StartRunOut() { StartSequence("RunOut", RunOut()); }

Sequence FrostBird::RunOut() {
  runOut = true;
  Vec2 exit = gameObject().position() + exitPos;
  // The exit is fixed once, so the player's later movement does not shift it. With no player it is
  // measured from the bird itself.
  if (Player* p = player.get()) exit = p->gameObject().position() + exitPos;
  gameObject().SetLocalScale({-1, 1});
  for (;;) {
    Vec2 pos = gameObject().position();
    if (Distance(pos, exit) < 1) break;
    // Twice the normal speed, 14 units a second by default; coming within one unit of the exit
    // ends the flight.
    gameObject().SetPosition(pos + (exit - pos).ClampedLength(2 * moveSpeed * Time::deltaTime()));
    co_await NextFrame();
  }
  Destroy(&gameObject());
}

// Only the look: the wings beat (faster while running out), and right after
// an attack they spread wide and the frost ring grows out to the attack's radius.
void FrostBird::Flap(float dt) {
  // Fades from 1 to 0 in 0.4 s.
  attackPose_ = std::max(0.0f, attackPose_ - dt * 2.5f);
  // Wrapping at a full turn keeps the phase small, so it loses no float precision over a long run.
  flapPhase_ = std::fmod(flapPhase_ + dt * flapSpeed * (runOut ? 1.6f : 1.0f), 6.2831853f);
  float beat = exact::Sin(flapPhase_);
  float spread = 0.35f + 0.65f * std::fabs(beat) + 0.5f * attackPose_;
  if (GameObject* w = wingFront_.get()) w->SetLocalScale({1, spread});
  // The back wing narrows as the front one widens. In plain flight spread runs from 0.35 to 1,
  // giving 0.85 to 0.2 here; an attack can raise it to 1.5, and the floor of 0.2 then stops the
  // scale from turning negative.
  if (GameObject* w = wingBack_.get()) w->SetLocalScale({1, std::max(0.2f, 1.2f - spread)});
  if (SpriteRenderer* ring = ring_.get()) {
    GameObject& o = ring->gameObject();
    if (o.activeSelf() != (attackPose_ > 0)) o.SetActive(attackPose_ > 0);
    // As the pose fades from 1 to 0 the ring grows from 1 to 1.15 times the radius, 4 to 4.6 by
    // default, while its alpha falls from 0.6 to 0.
    float r = attackExplosionRadius * (1.15f - 0.15f * attackPose_);
    o.SetLocalScale({r, r});
    ring->color.a = 0.6f * attackPose_;
  }
}

void FrostBird::HashState(StateHasher& h) const {
  h.Add(attackCharged);
  h.Add(attackedToTarget);
  h.Add(runOut);
  h.Add(currentMoveTarget);
}

}  // namespace rf
