/*
 * Drives the fight as a loop between a timed chase and one attack sequence. ChasePlayer schedules
 * InvokeAttack, which rolls an entry from currentPhase and passes it to AttackActivator; that
 * starts either the attack or, once, the phase change in its place. Each of the five attack
 * sequences ends by calling ChasePlayer, and without that call no further attack would be
 * scheduled. Update steers only while allowToChase is set, so a sequence that calls StopChase has
 * the body to itself. Start must set currentPhase before the first roll, and the dead flag stops
 * new attacks.
 */
#include "bosses/fire_phantom_boss.h"

#include <algorithm>
#include <cmath>

#include "bosses/fire_child.h"
#include "bosses/lava_shield.h"
#include "common/hud_view.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_projectile.h"
#include "enemies/enemy_projectile_pools.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/run_links.h"

namespace rf {
namespace {
// With the player 4 units away the end point lies 19 units off, which 4 seconds at speed 5 can
// cover. At 10 units it lies 25 off, and the dash ends by time after about 20.
constexpr float kDashOvershoot = 15;  // the dash runs this far past the player
constexpr float kDashArrive = 1;      // within this of its end point a dash is over
constexpr float kPhaseBlast = 1.5f;   // seconds from the phase change's blast to the summon
// Added to shieldLifeTime, so the default 8 seconds give a wait of 14.
constexpr float kShieldRest = 6;      // seconds after the shield's life before the next attack
constexpr float kRadToDeg = 57.29578f;
// Upper limit of childCount in the tuning; the child lists reserve twice this, 128 entries.
constexpr int kChildrenKept = 64;
}  // namespace

void AttackProperties::Tune(Tuner& t) {
  t("AttackType", attackType,
    {{"DashAttack", AttackType::DashAttack},
     {"FireRain", AttackType::FireRain},
     {"ShieldSummon", AttackType::ShieldSummon},
     {"StompAttack", AttackType::StompAttack},
     {"ChildSummon", AttackType::ChildSummon}})("AttackChance", AttackChance, Range{0, 100});
}

void FirePhantomBoss::Tune(Tuner& t) {
  BossFight::Tune(t);
  t("phaseOneAttacks", phaseOneAttacks)("phaseTwoAttacks", phaseTwoAttacks)(
      "minChaseDuration", minChaseDuration, Range{0, 60})("maxnChaseDuration", maxnChaseDuration, Range{0, 60})(
      "phase2StartAtHpPercent", phase2StartAtHpPercent, Range{0, 100})("phase2VfxDelay", phase2VfxDelay, Range{0, 60})(
      "healingVfx", healingVfx)("phase2Vfx", phase2Vfx)("startSound", startSound)("phaseUpSound", phaseUpSound)(
      "phaseUpExplodeSound", phaseUpExplodeSound)("bossDeathCameraShake_Strength", bossDeathCameraShake_Strength,
                                                  Range{0, 10})("bossDeathCameraShake_Duration",
                                                                bossDeathCameraShake_Duration, Range{0, 10});
  t("dashZoneAlert", dashZoneAlert)("dashSpeed", dashSpeed, Range{0, 100})(
      "dashStartDelay", dashStartDelay, Range{0, 60})("fireAreaSpawnDelay", fireAreaSpawnDelay, Range{0.02, 60})(
      "maxDashDuration", maxDashDuration, Range{0, 60})("fireAreaPrefab", fireAreaPrefab)("dashSound", dashSound);
  t("fireDelay", fireDelay, Range{0, 60})("markFirePrefab", markFirePrefab)("numberOfProjectile", numberOfProjectile,
                                                                            Range{0, 100})(
      "roundOfPlayerRadius", roundOfPlayerRadius, Range{0, 100})("rainDelay", rainDelay, Range{0, 60})("fireRainSound",
                                                                                                       fireRainSound);
  t("shieldPrefab", shieldPrefab)("shieldAnchor", shieldAnchor)("shieldLifeTime", shieldLifeTime, Range{0, 600})(
      "shieldSummonSound", shieldSummonSound);
  // A step of 0 would make no ring at all; at least one degree.
  t("dangerZoneMark", dangerZoneMark)("delayBeforeStomp", delayBeforeStomp, Range{0, 60})(
      "fireProjectileDelay", fireProjectileDelay, Range{0, 60})("stompVfx", stompVfx)(
      "degreeBetweenProjectiles", degreeBetweenProjectiles, Range{1, 360})(
      "randomStartDirection", randomStartDirection)("stompProjSpeed", stompProjSpeed, Range{0, 100})(
      "stompProjDamage", stompProjDamage, Range{0, 1e6})("stompProjLifeTime", stompProjLifeTime, Range{0, 600})(
      "startStompSound", startStompSound)("stompExplosionSound", stompExplosionSound)(
      "stompCameraShake_Strength", stompCameraShake_Strength, Range{0, 10})("stompCameraShake_Duration",
                                                                            stompCameraShake_Duration, Range{0, 10});
  t("childMarkSpawnerPrefab", childMarkSpawnerPrefab)("fireShield", fireShield)(
      "childCount", childCount, Range{0, kChildrenKept})("spawnChildDelay", spawnChildDelay, Range{0, 60})(
      "childSpawnRadius", childSpawnRadius, Range{0, 100})("callChildDelay", callChildDelay, Range{0, 600})(
      "hitbox", hitbox)("summonChildSound", summonChildSound)("callChildSound", callChildSound);
  // Written as a negated <= so that a NaN in either bound fails too; a plain > would let it pass.
  // The check runs only while values are being read.
  if (t.reading() && !(minChaseDuration <= maxnChaseDuration))
    t.Fail("maxnChaseDuration", "must not be below minChaseDuration");
}

void FirePhantomBoss::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "dashZoneAlert", dashZoneAlert, problems);
  NeedChild(*this, "shieldAnchor", shieldAnchor, problems);
  NeedChild(*this, "dangerZoneMark", dangerZoneMark, problems);
  NeedChild(*this, "fireShield", fireShield, problems);
  NeedChild(*this, "hitbox", hitbox, problems);
}

void FirePhantomBoss::Awake() {
  BossFight::Awake();
  // ChasePlayer schedules the attack choice by this name.
  BindOperation("InvokeAttack", [this] { InvokeAttack(); });
  children_.reserve(kChildrenKept * 2);
  found_.reserve(kChildrenKept * 2);
  PrewarmCopies();
}

// The fight leaves many things at once: a dash's trail of fire, a rain's
// marks and their fires, a summon's marks, their fires and the children's.
// The boss readies copies for all of them when it comes, so the frames of
// the fight make none.
void FirePhantomBoss::PrewarmCopies() {
  CopyPools& pools = CopyPoolsOf(scene());
  auto ready = [&pools](const Name& name, int count) {
    if (!name.empty() && Templates::Exists(name)) pools.Prewarm(name, count);
  };
  // A dash drops at most one fire per fireAreaSpawnDelay: 4 seconds at 1 second each give 4, plus
  // 1 to spare. The tuning's lower bound of 0.02 keeps the divisor above zero.
  int trail = static_cast<int>(maxDashDuration / fireAreaSpawnDelay) + 1;
  // Two fires per child allow for the one at its mark and the one at its death. The defaults give
  // 5 + 8 + 16 + 8 = 37 copies.
  ready(fireAreaPrefab, trail + numberOfProjectile + 2 * childCount + 8);
  ready(markFirePrefab, numberOfProjectile + 2);
  ready(childMarkSpawnerPrefab, childCount + 2);
  ready(shieldPrefab, 1);
  ready(stompVfx, 2);
  ready(phase2Vfx, 2);
  ready(healingVfx, childCount + 2);
}

// The boss sets itself up once, in Start (InitializeBoss), not on each enable.
void FirePhantomBoss::OnEnable() {}

void FirePhantomBoss::Start() {
  InitializeBoss();
  animator_ = GetComponentInChildren<Animator>(true);
  // Points at the tuned table itself, not at a copy. ChooseAttack returns -1 while this is null,
  // so it is set before ChasePlayer schedules the first roll.
  currentPhase = &phaseOneAttacks;
  ShowDashAlert({1, 0}, 0, false);
  ShowStompMark(false);
  ShowChild(fireShield, false);
  ChasePlayer();
  PlaySFX(startSound);
}

void FirePhantomBoss::Update() {
  // With the chase stopped the boss also keeps its facing, so a dash or stomp does not turn it
  // toward the player.
  if (dead || !allowToChase) return;
  if (GameObject* p = player.get()) SetNavMeshTarget(p->position());
  SetEnemySpriteDirection();
}

// ---- Chasing and the attack choice.

void FirePhantomBoss::ChasePlayer() {
  // Shared end of the attacks: the agent and steering come back on, and the next choice falls due
  // after a random pause, 1 to 4 seconds by default.
  attacking = false;
  if (agent) agent->SetEnabled(true);
  allowToChase = true;
  Invoke("InvokeAttack", Random::Range(minChaseDuration, maxnChaseDuration));
}

void FirePhantomBoss::StopChase() {
  if (agent) agent->SetEnabled(false);
  allowToChase = false;
}

// Walks the running total of the chances and takes the first entry whose total reaches r. With
// chances 40, 35 and 25 the totals are 40, 75 and 100: r = 60 gives index 1, and r = 40 still
// gives index 0. With a table that adds up to 80, r = 90 gives -1. The order of entries does not
// change their odds, only which rolls they own.
int FirePhantomBoss::ChooseAttack(float r) const {
  if (!currentPhase) return -1;
  float sum = 0;
  for (size_t i = 0; i < currentPhase->size(); ++i) {
    sum += (*currentPhase)[i].AttackChance;
    if (sum >= r) return static_cast<int>(i);
  }
  return -1;
}

void FirePhantomBoss::InvokeAttack() {
  if (dead) return;
  int chosen = ChooseAttack(Random::Range(0.0f, 100.0f));
  if (chosen < 0) return;  // beyond the table: the boss chases for good
  AttackActivator((*currentPhase)[static_cast<size_t>(chosen)].attackType);
}

void FirePhantomBoss::AttackActivator(AttackType type) {
  // A boss killed by the hit that took it below half health starts nothing
  // more: no phase change, no summon.
  if (dead) return;
  // All attacks share the name "Attack", so a sequence still running under it is stopped before
  // the next one starts.
  StopSequence("Attack");
  attacking = true;
  // Health is tested only here, so a drop below the threshold during an attack takes effect at the
  // next choice, whose rolled attack is discarded. With 1000 initial health and 50 percent, the
  // change comes at 500 or less.
  if (!phaseTwo && hp <= initHP * phase2StartAtHpPercent / 100) {
    StartSequence("Attack", PhaseChange());
    return;
  }
  StartSequence("Attack", Attack(type));
}

Sequence FirePhantomBoss::Attack(AttackType type) {
  runningAttack = type;
  switch (type) {
    case AttackType::DashAttack:
      co_await Dash();
      break;
    case AttackType::FireRain:
      co_await FireRain();
      break;
    case AttackType::ShieldSummon:
      co_await ShieldSummon();
      break;
    case AttackType::StompAttack:
      co_await Stomp();
      break;
    case AttackType::ChildSummon:
      co_await ChildSummon();
      break;
  }
}

Sequence FirePhantomBoss::PhaseChange() {
  changingPhase = true;
  // Set before the first wait and not cleared again here, so healing back above the threshold
  // cannot bring a second phase change.
  phaseTwo = true;
  StopChase();
  Trigger("Phase2");
  PlaySFX(phaseUpSound);
  co_await WaitSeconds{phase2VfxDelay};
  if (!phase2Vfx.empty()) CopyPoolsOf(scene()).Take(phase2Vfx, gameObject().position());
  PlaySFX(phaseUpExplodeSound);
  ShowPhaseTwo();
  co_await WaitSeconds{kPhaseBlast};
  currentPhase = &phaseTwoAttacks;
  changingPhase = false;
  // ChildSummon is awaited directly, not through Attack, so runningAttack has to be set by hand.
  runningAttack = AttackType::ChildSummon;
  co_await ChildSummon();
}

// ---- The attacks.

Sequence FirePhantomBoss::Dash() {
  StopChase();
  Vec2 at = gameObject().position();
  GameObject* p = player.get();
  // The aim is fixed before the start delay: a player who moves during the alert is not followed.
  // With no player the boss dashes to the right.
  Vec2 target = p ? p->position() : at + Vec2{1, 0};
  Vec2 direction = (target - at).Normalized();
  // A boss standing exactly on the player has no direction; left at zero, the end point would be
  // its own position and the dash would be over at once.
  if (direction.x == 0 && direction.y == 0) direction = {1, 0};
  Vec2 end = target + direction * kDashOvershoot;
  Vec2 velocity = direction * dashSpeed;
  // The alert shows the shorter of the planned path and the ground the time limit allows: 25 units
  // planned at speed 5 for 4 seconds shows 20.
  ShowDashAlert(direction, std::min(Distance(at, end), dashSpeed * maxDashDuration), true);
  co_await WaitSeconds{dashStartDelay};
  SetFlag("Dashing", true);
  PlaySFX(dashSound);
  float dashed = 0, dropTimer = 0;
  for (;;) {
    Vec2 now = rb ? rb->position() : gameObject().position();
    // The time limit ends the dash even if the body never comes within kDashArrive of the end
    // point.
    if (Distance(now, end) <= kDashArrive || dashed >= maxDashDuration) break;
    Vec2 next = now + velocity * Time::fixedDeltaTime();
    if (rb)
      rb->MovePosition(next);
    else
      gameObject().SetPosition(next);
    float dt = Time::deltaTime();
    dropTimer += dt;
    dashed += dt;
    // The fire goes to the position read before this frame's step, so it trails the boss. The
    // timer restarts from zero, which makes the real gap the delay rounded up to whole frames.
    if (dropTimer >= fireAreaSpawnDelay) {
      if (!fireAreaPrefab.empty()) CopyPoolsOf(scene()).Take(fireAreaPrefab, now);
      dropTimer = 0;
    }
    co_await NextFrame();
  }
  SetFlag("Dashing", false);
  ShowDashAlert(direction, 0, false);
  ChasePlayer();
}

// There is no StopChase here, so the boss keeps following the player through the rain. Each mark
// is placed around the player's position at that moment. With the defaults the rain lasts 0.5 + 8
// * 0.3 = 2.9 seconds.
Sequence FirePhantomBoss::FireRain() {
  Trigger("FireRain");
  co_await WaitSeconds{fireDelay};
  PlaySFX(fireRainSound);
  for (int i = 0; i < numberOfProjectile; ++i) {
    if (!markFirePrefab.empty()) CopyPoolsOf(scene()).Take(markFirePrefab, AroundPlayer(roundOfPlayerRadius));
    co_await WaitSeconds{rainDelay};
  }
  ChasePlayer();
}

Sequence FirePhantomBoss::ShieldSummon() {
  GameObject* anchor = Anchor();
  if (!shieldPrefab.empty()) {
    GameObject* o = CopyPoolsOf(scene()).Take(shieldPrefab, anchor->position());
    if (LavaShield* shield = o->GetComponent<LavaShield>()) {
      // Kept so that OnDeath can end a shield that outlives the boss.
      lavaShield_ = shield;
      shield->Setup(shieldLifeTime, anchor);
    }
  }
  PlaySFX(shieldSummonSound);
  // The boss goes on chasing during this wait; only its next attack is held back.
  co_await WaitSeconds{shieldLifeTime + kShieldRest};
  ChasePlayer();
}

Sequence FirePhantomBoss::Stomp() {
  StopChase();
  ShowStompMark(true);
  PlaySFX(startStompSound);
  co_await WaitSeconds{delayBeforeStomp};
  Trigger("Stomp");
  // The same delay is used before the shots and again after them, so by default the ring leaves
  // 1.8 seconds into the stomp and the chase resumes at 2.6.
  co_await WaitSeconds{fireProjectileDelay};
  Vec2 at = gameObject().position();
  if (!stompVfx.empty()) CopyPoolsOf(scene()).Take(stompVfx, at);
  if (auto* pools = scene().FindObjectOfType<EnemyProjectilePools>(true)) {
    // A turn of less than one step already covers the different positions of an evenly spaced
    // ring: with 20 degrees between shots, a start of 25 would look like a start of 5.
    float start = randomStartDirection ? Random::Range(0.0f, degreeBetweenProjectiles) : 0.0f;
    RadialBurst(*pools, at, gameObject().rotation(), start, degreeBetweenProjectiles, stompProjSpeed, stompProjDamage,
                stompProjLifeTime);
  }
  ShowStompMark(false);
  PlaySFX(stompExplosionSound);
  links::CameraShake(scene(), stompCameraShake_Strength, stompCameraShake_Duration);
  co_await WaitSeconds{fireProjectileDelay};
  ChasePlayer();
}

Sequence FirePhantomBoss::ChildSummon() {
  StopChase();
  // A kinematic body with no velocity stays put when others push it. This holds until the last
  // called child is gone.
  if (rb) {
    rb->SetVelocity({});
    rb->SetKinematic(true);
  }
  // The boss cannot be hurt while the marks are placed and the children roam, by default 8 * 0.3 +
  // 10 = 12.4 seconds. It is vulnerable again once they are called.
  SetHitbox(false);
  ShowChild(fireShield, true);
  PlaySFX(summonChildSound);
  for (int i = 0; i < childCount; ++i) {
    if (!childMarkSpawnerPrefab.empty())
      CopyPoolsOf(scene()).Take(childMarkSpawnerPrefab, AroundPlayer(childSpawnRadius));
    co_await WaitSeconds{spawnChildDelay};
  }
  co_await WaitSeconds{callChildDelay};
  children_.clear();
  scene().FindObjectsOfType(found_);
  // Calls the living children found in the scene, whichever summon they came from. The capacity
  // test keeps push_back from growing the reserved list; a child beyond it is neither called nor
  // waited for.
  for (FireChild* child : found_)
    if (!child->dead && children_.size() < children_.capacity()) {
      child->GoToBoss();
      children_.push_back(child);
    }
  PlaySFX(callChildSound);
  SetHitbox(true);
  ShowChild(fireShield, false);
  for (;;) {
    // A child leaves the list when its reference is empty, it has died or its object is being
    // destroyed. One that heals the boss dies in the same step, so both endings release the wait.
    // With no children called, the chase resumes at once.
    std::erase_if(children_, [](const Ref<FireChild>& c) {
      FireChild* child = c.get();
      return !child || child->dead || child->gameObject().destroying();
    });
    if (children_.empty()) break;
    co_await NextFrame();
  }
  if (rb) rb->SetKinematic(false);
  ChasePlayer();
}

// ---- Healing and death.

void FirePhantomBoss::Heal(float amount) {
  // Without this a child arriving late would give health back to a dead boss.
  if (dead) return;
  // Capped at the initial health: 900 of 1000 plus 200 gives 1000.
  hp = std::min(hp + amount, initHP);
  if (!healingVfx.empty()) CopyPoolsOf(scene()).Take(healingVfx, Anchor()->position(), 0, Anchor());
  if (IHudView* hud = Hud()) hud->SetBossSlider(hp);
}

void FirePhantomBoss::OnDeath() {
  BossFight::OnDeath();
  links::CameraShake(scene(), bossDeathCameraShake_Strength, bossDeathCameraShake_Duration);
  // The shield may have ended by itself and be inactive by now, so End is called only on one still
  // active.
  if (LavaShield* shield = lavaShield_.get(); shield && shield->gameObject().activeSelf()) shield->End();
  lavaShield_.Reset();
}

bool FirePhantomBoss::IsHitbox(const Collider& c) const {
  GameObject* box = hitbox.empty() ? nullptr : gameObject().Find(hitbox);
  return box && &c.gameObject() == box;
}

// ---- Looks and parts.

void FirePhantomBoss::Trigger(const char* name) {
  // An animator without this parameter is left alone, so a boss may lack some of the animations.
  if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}

void FirePhantomBoss::SetFlag(const char* name, bool on) {
  if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetBool(name, on);
}

void FirePhantomBoss::ShowChild(const std::string& name, bool on) {
  if (name.empty()) return;
  if (GameObject* o = gameObject().Find(name)) o->SetActive(on);
}

// The alert runs from the boss along the dash. The body may be mirrored
// (facing left): the alert's own turn and length make up for it, so its
// world shape is the dash's path.
void FirePhantomBoss::ShowDashAlert(Vec2 direction, float reach, bool on) {
  GameObject* z = dashZoneAlert.empty() ? nullptr : gameObject().Find(dashZoneAlert);
  if (!z) return;
  z->SetActive(on);
  auto* zone = z->GetComponent<DangerZone>();
  if (zone) zone->active = on;
  if (!on) return;
  float angle = exact::Atan2(direction.y, direction.x) * kRadToDeg;
  Vec2 parentScale = gameObject().lossyScale();
  bool mirrored = parentScale.x < 0;
  // Zone and look are measured in the boss's own scale, so world lengths are divided by it: a
  // reach of 20 on a body scaled by 2 becomes 10. The floor keeps a zero scale from dividing by
  // zero.
  float sx = std::max(std::fabs(parentScale.x), 1e-3f);
  // A dash straight left has angle 180; on a mirrored body it becomes 0, and the mirroring itself
  // points the zone left.
  z->SetRotation(mirrored ? angle - 180 : angle);
  float radius = zone ? zone->radius : 1;
  if (zone) {
    zone->offset = {};
    zone->end = {reach / sx, 0};
  }
  if (!z->children().empty()) {
    GameObject* look = z->children().front();
    // The look is centred halfway and is longer by a radius at each end, to cover the capsule's
    // round caps: reach 10 and radius 1 give centre 5 and size 12 by 2.
    look->SetLocalPosition({reach / sx / 2, 0});
    if (auto* r = look->GetComponent<SpriteRenderer>()) r->size = {reach / sx + 2 * radius, 2 * radius};
  }
}

void FirePhantomBoss::ShowStompMark(bool on) {
  GameObject* m = dangerZoneMark.empty() ? nullptr : gameObject().Find(dangerZoneMark);
  if (!m) return;
  m->SetActive(on);
  if (auto* zone = m->GetComponent<DangerZone>()) zone->active = on;
}

void FirePhantomBoss::SetHitbox(bool on) {
  // The flag changes even when the hitbox child is not found, so damage immunity does not depend
  // on the collider.
  invulnerable = !on;
  if (GameObject* box = hitbox.empty() ? nullptr : gameObject().Find(hitbox))
    if (auto* c = box->GetComponent<Collider>()) c->SetEnabled(on);
}

// Picks from a square, not a circle: with radius 5 a corner lies about 7.1 away. Without a player
// the square is centred on the boss.
Vec2 FirePhantomBoss::AroundPlayer(float radius) const {
  GameObject* p = player.get();
  Vec2 at = p ? p->position() : gameObject().position();
  float u = Random::Range(-radius, radius);
  float v = Random::Range(-radius, radius);
  return at + Vec2{u, v};
}

// Falls back to the boss and so never returns null; callers use the result unchecked.
GameObject* FirePhantomBoss::Anchor() {
  GameObject* a = shieldAnchor.empty() ? nullptr : gameObject().Find(shieldAnchor);
  return a ? a : &gameObject();
}

}  // namespace rf
