/*
 * Runs a ring of balls around an anchor with one coroutine and one timer. Setup starts both: Balls
 * takes the balls through their moves by way of Move, while the timer does no more than raise
 * shieldEnd, which Balls reads between swings. Update works beside them, following the anchor
 * first and then testing the balls' reach at the new place. balls_, lavaBalls and playerTouching_
 * share one index per ball, and Awake must have filled them before Setup.
 */
#include "bosses/lava_shield.h"

#include <algorithm>

#include "common/tags.h"
#include "enemies/enemy.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"
#include "weapons/projectile.h"

namespace rf {

void LavaBall::Tune(Tuner& t) { t("ball", ball)("NormalPos", NormalPos)("TargetPos", TargetPos); }

void LavaShield::Tune(Tuner& t) {
  // The speeds divide a move's length into frames: above 0.
  t("lavaBallDamage", lavaBallDamage, Range{0, 1e6})("lavaBalls", lavaBalls)(
      "ballNormalMoveSpeed", ballNormalMoveSpeed, Range{0.01, 100})("ballTargetMoveSpeed", ballTargetMoveSpeed,
                                                                    Range{0.01, 100})(
      "minNormalMoveDuration", minNormalMoveDuration, Range{0, 60})("maxNormalMoveDuration", maxNormalMoveDuration,
                                                                    Range{0, 60})(
      "onTargetPosStayDuration", onTargetPosStayDuration, Range{0, 60})("ballRadius", ballRadius, Range{0, 10});
  // Written as a negation so that a NaN in either value fails as well; equal values pass.
  if (t.reading() && !(minNormalMoveDuration <= maxNormalMoveDuration))
    t.Fail("maxNormalMoveDuration", "must not be below minNormalMoveDuration");
}

void LavaShield::CheckParts(std::vector<std::string>& problems) const {
  for (const LavaBall& b : lavaBalls) NeedChild(*this, "lavaBalls", b.ball, problems);
}

void LavaShield::Awake() {
  BindOperation("OnShieldEnd", [this] { shieldEnd = true; });
  balls_.clear();
  for (const LavaBall& b : lavaBalls) balls_.push_back(gameObject().Find(b.ball));
  playerTouching_.assign(lavaBalls.size(), false);
  touching_.reserve(16);
}

void LavaShield::Setup(float duration, GameObject* anchor) {
  shieldTarget = anchor;
  shieldLifeTime = duration;
  // A shield that has run its life still has this flag raised. Left true, it would make Balls skip
  // its loop and fly straight back in.
  shieldEnd = false;
  for (auto& b : balls_)
    if (GameObject* o = b.get()) o->SetLocalPosition({});
  std::fill(playerTouching_.begin(), playerTouching_.end(), false);
  StartSequence("Balls", Balls());
  Invoke("OnShieldEnd", shieldLifeTime);
}

void LavaShield::End() {
  StopSequence("Balls");
  CancelInvoke();
  Recycle(&gameObject());
}

void LavaShield::Update() {
  if (GameObject* target = shieldTarget.get()) gameObject().SetPosition(target->position());
  Touch();
}

Vec2 LavaShield::Place(const LavaBall& b, bool normal, bool centre) const {
  if (centre) return {};
  return normal ? b.NormalPos : b.TargetPos;
}

// Every ball from one place to another, t from 0 to 1 at `speed` per second.
Sequence LavaShield::Move(bool fromNormal, bool toNormal, bool fromCentre, bool toCentre, float speed) {
  // t is a share of the way, so at speed 3 a move takes 1/3 s whatever its length.
  for (float t = 0; t < 1; t += Time::deltaTime() * speed) {
    for (size_t i = 0; i < balls_.size(); ++i)
      if (GameObject* o = balls_[i].get()) {
        Vec2 a = Place(lavaBalls[i], fromNormal, fromCentre), b = Place(lavaBalls[i], toNormal, toCentre);
        o->SetLocalPosition(a + (b - a) * t);
      }
    co_await NextFrame();
  }
  // The loop ends without drawing t = 1, so the balls are set exactly on their goal here.
  for (size_t i = 0; i < balls_.size(); ++i)
    if (GameObject* o = balls_[i].get()) o->SetLocalPosition(Place(lavaBalls[i], toNormal, toCentre));
}

Sequence LavaShield::Balls() {
  co_await Move(true, true, true, false, ballNormalMoveSpeed);
  // The flag is read only here: when the life ends in mid-swing, the balls still finish the stay
  // and the way back before they fly in.
  while (!shieldEnd) {
    co_await WaitSeconds{Random::Range(minNormalMoveDuration, maxNormalMoveDuration)};
    co_await Move(true, false, false, false, ballTargetMoveSpeed);
    co_await WaitSeconds{onTargetPosStayDuration};
    co_await Move(false, true, false, false, ballTargetMoveSpeed);
  }
  co_await Move(true, true, false, true, ballNormalMoveSpeed);
  Recycle(&gameObject());
}

// The balls swallow the player's shots and burn the player's hitbox. A
// touch starts when the hitbox comes into a ball's reach.
void LavaShield::Touch() {
  Scene& s = scene();
  for (size_t i = 0; i < balls_.size(); ++i) {
    GameObject* o = balls_[i].get();
    if (!o || !o->activeInHierarchy()) continue;
    Physics::OverlapCircle(s, o->position(), ballRadius, touching_);
    bool player = false;
    for (Collider* c : touching_) {
      if (c->CompareTag(tags::kPlayerHitbox)) {
        player = true;
        // playerTouching_ still holds the last test's answer, so damage falls when the hitbox
        // enters this ball and not while it stays.
        if (!playerTouching_[i]) PlayerLink::DamagePlayer(c->gameObject().parent(), lavaBallDamage);
        continue;
      }
      // Two balls can reach the same shot; the released check keeps it from being released twice.
      if (auto* shot = c->GetComponent<Projectile>(); shot && !shot->released) shot->ReleaseProjectile();
    }
    playerTouching_[i] = player;
  }
}

}  // namespace rf
