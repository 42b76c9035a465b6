/*
 * Drives an enemy that walks into range, rushes in a straight line and blows up. Update steers
 * until it can call StartRush; from then on the Rush sequence keeps the time, spin and colour
 * while FixedUpdate does the moving, and the two share moving_, rushVelocity and activeExplode. A
 * contact, the end of the rush time and an ordinary death all lead to OnDeath, which sets off the
 * blast.
 */
#include "enemies/suicide_phantom.h"

#include <algorithm>
#include <cmath>

#include "common/tags.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_blast.h"
#include "enemies/keep_distance.h"
#include "platform/collider.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {
namespace {
constexpr float kArmDelay = 0.2f;        // seconds of rush before contact detonates it
constexpr float kContactRadius = 0.35f;  // reach of an armed rush, without a hitbox circle
}  // namespace

void SuicidePhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  // The rush time divides the colour fade: at least a frame's worth.
  t("attackRadius", attackRadius, Range{0, 100})("rushSpeed", rushSpeed, Range{0, 100})(
      "maxRushTime", maxRushTime, Range{0.02, 60})("rotateSpeed", rotateSpeed, Range{-1e4, 1e4})(
      "attackStartDelay", attackStartDelay, Range{0, 60})("blastRadius", blastRadius, Range{0, 100})(
      "blastPlayerDamage", blastPlayerDamage, Range{0, 1e6})("initDamageToEnemies", initDamageToEnemies, Range{0, 1e6})(
      "blastKnockbackPower", blastKnockbackPower, Range{0, 1e5})("dangerZone", dangerZone)("bodyObject", bodyObject)(
      "camShake_Strength", camShake_Strength, Range{0, 10})("camShake_Duration", camShake_Duration, Range{0, 10})(
      "blastFlash", blastFlash)("rushSound", rushSound)("blastSound", blastSound);
}

void SuicidePhantom::Awake() {
  Enemy::Awake();
  touching_.reserve(16);
}

void SuicidePhantom::OnEnable() {
  Init();
  startRush = activeExplode = moving_ = false;
  if (DangerZone* zone = Zone()) {
    zone->active = false;
    zone->gameObject().SetActive(false);
  }
  // Rush switches the agent off to move the phantom itself, so a phantom enabled again needs it
  // back.
  if (agent) agent->SetEnabled(true);
}

void SuicidePhantom::InitializeHP(float HPMultyPlier) {
  Enemy::InitializeHP(HPMultyPlier);
  currentDamage = initDamageToEnemies * HPMultyPlier;
}

DangerZone* SuicidePhantom::Zone() const {
  GameObject* o = dangerZone.empty() ? nullptr : gameObject().Find(dangerZone);
  return o ? o->GetComponent<DangerZone>() : nullptr;
}

void SuicidePhantom::Update() {
  // startRush stays set until the next OnEnable, so steering and OnUpdate stop for good once a
  // rush begins.
  if (dead || startRush) return;
  OnUpdate();
  GameObject* p = player.get();
  if (!p) return;
  Vec2 at = gameObject().position(), playerAt = p->position();
  SetNavMeshTarget(keep_distance::Target(at, playerAt, attackRadius));
  if (keep_distance::InRange(at, playerAt, attackRadius) && ClearLineToPlayer(at, playerAt)) StartRush();
}

bool SuicidePhantom::ClearLineToPlayer(Vec2 at, Vec2 playerAt) const {
  GameObject* p = player.get();
  if (!p) return false;
  // The line starts one unit out, so that colliders within that first unit, such as the phantom's
  // own, do not block it.
  Vec2 start = at + (playerAt - at).Normalized();
  return Physics::LinecastReaches(scene(), start, playerAt, *p);
}

void SuicidePhantom::StartRush() { StartSequence("Rush", Rush()); }

Sequence SuicidePhantom::Rush() {
  startRush = true;
  if (agent) agent->SetEnabled(false);
  // Holds from the wind-up on, not just from the first movement.
  invulnerable = true;
  GameObject* p = player.get();
  Vec2 at = gameObject().position();
  Vec2 toPlayer = p ? (p->position() - at).Normalized() : Vec2{1, 0};
  // The direction is fixed before the wait and not corrected later, so the player can step out of
  // the path during the wind-up.
  rushVelocity = toPlayer * rushSpeed;
  ShowZone(exact::Atan2(toPlayer.y, toPlayer.x) * 57.29578f);
  PlaySFX(rushSound);
  co_await WaitSeconds{attackStartDelay};
  GameObject* body = bodyObject.empty() ? nullptr : gameObject().Find(bodyObject);
  // Found once a rush: the rush asks for its reach every fixed step.
  GameObject* hitbox = gameObject().Find("Hitbox");
  hitbox_ = hitbox ? hitbox->GetComponent<CircleCollider>() : nullptr;
  moving_ = true;
  for (float remaining = maxRushTime; remaining > 0; remaining -= Time::deltaTime()) {
    if (body) body->SetLocalRotation(body->localRotation() + rotateSpeed * Time::deltaTime());
    // Falls from 1 to 0 and takes green and blue with it: with 1 of 4 seconds left the sprite is
    // {1, 0.25, 0.25}.
    float c = Clamp01(remaining / maxRushTime);
    SetSpriteColor({1, c, c, 1});
    // With a rush time of 4 it arms once less than 3.8 seconds remain. A rush time of 0.2 or less
    // never arms, and such a rush ends only by running out.
    if (remaining < maxRushTime - kArmDelay) activeExplode = true;
    co_await NextFrame();
    // The phantom may have blown up while the sequence was waiting; going on would keep spinning
    // and colouring a dead one.
    if (dead) co_return;
  }
  moving_ = false;
  if (!dead) OnDeath();
}

// The zone runs from the phantom along the rush for as far as the rush goes.
// The body may be mirrored (facing left) and pulsed: the zone's own turn and
// length make up for both, so its world shape is the rush's path.
void SuicidePhantom::ShowZone(float angleDeg) {
  DangerZone* zone = Zone();
  if (!zone) return;
  GameObject& z = zone->gameObject();
  z.SetActive(true);
  Vec2 parentScale = gameObject().lossyScale();
  bool mirrored = parentScale.x < 0;
  // The zone sits under the phantom, whose scale stretches it, so lengths are divided by that
  // scale: a reach of 20 under a scale of 1.25 is set as 16. The floor keeps a scale of 0 from
  // dividing by zero.
  float sx = std::max(std::fabs(parentScale.x), 1e-3f);
  float reach = rushSpeed * maxRushTime;
  // A mirrored parent points the zone's x axis the other way; the half turn points it back along
  // the rush.
  z.SetRotation(mirrored ? angleDeg - 180 : angleDeg);
  zone->offset = {};
  zone->end = {reach / sx, 0};
  zone->active = true;
  if (!z.children().empty()) {
    GameObject* look = z.children().front();
    // Centred halfway along the path and longer by the zone's radius at each end, so the sprite
    // covers the capsule's round caps too.
    look->SetLocalPosition({reach / sx / 2, 0});
    if (auto* r = look->GetComponent<SpriteRenderer>()) r->size = {reach / sx + 2 * zone->radius, 2 * zone->radius};
  }
}

void SuicidePhantom::FixedUpdate() {
  Enemy::FixedUpdate();
  if (!moving_ || dead) return;
  Vec2 at = rb ? rb->position() : gameObject().position();
  Vec2 next = at + rushVelocity * Time::fixedDeltaTime();
  if (rb)
    rb->MovePosition(next);
  else
    gameObject().SetPosition(next);
  if (activeExplode && TouchingSomething()) OnDeath();
}

bool SuicidePhantom::TouchingSomething() {
  Vec2 at = rb ? rb->position() : gameObject().position();
  float reach = kContactRadius;
  if (CircleCollider* circle = hitbox_.get()) {
    Vec2 s = circle->gameObject().lossyScale();
    // The larger side of the scale counts, and without its sign, because a mirrored phantom has a
    // negative x scale.
    reach = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
  }
  Physics::OverlapCircle(scene(), at, reach, touching_);
  for (Collider* c : touching_) {
    GameObject* owner = c->gameObject().parent();
    // The phantom's own colliders, on itself or a direct child, can lie inside the circle;
    // counting its own hitbox would set it off as soon as it is armed.
    if (owner == &gameObject() || &c->gameObject() == &gameObject()) continue;
    if (c->CompareTag(tags::kEnemyHitbox) || c->CompareTag(tags::kPlayerHitbox)) return true;
  }
  return false;
}

void SuicidePhantom::OnPlayerContact(Collider& playerHitbox) {
  Enemy::OnPlayerContact(playerHitbox);
  // The dead check keeps a phantom that has already blown up from doing so again.
  if (activeExplode && !dead) OnDeath();
}

void SuicidePhantom::OnDeath() {
  // Keeps FixedUpdate from moving the phantom further or detonating it a second time.
  moving_ = false;
  if (DangerZone* zone = Zone()) zone->active = false;
  Enemy::OnDeath();
  PlaySFX(blastSound);
  AreaBlast(scene(), gameObject().position(),
            {blastRadius, currentDamage, blastKnockbackPower, blastPlayerDamage, camShake_Strength, camShake_Duration,
             blastFlash},
            this);
}

}  // namespace rf
