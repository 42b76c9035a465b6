/*
 * Runs the boss as a loop of chase and attack, driven by one timer and one sequence slot.
 * ChasePlayer arms the InvokeAttack timer; when it fires, a roll picks an entry and
 * AttackActivator starts it in the sequence named "Attack", stopping whatever ran there. Each
 * attack begins with StopChase and ends with ChasePlayer, which arms the timer for the next round.
 * Throws and seeds also depend on calls from outside, SetThrowBombTrue and SpawnSeed. Once dead is
 * set, no new attack, seed or frame update starts.
 */
#include "bosses/tree_boss.h"

#include <algorithm>
#include <cmath>

#include "bosses/tree_boss_seed.h"
#include "common/camera_rig.h"
#include "common/damageable.h"
#include "common/tags.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_projectile.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"

namespace rf {
namespace {
// An empty name gives null, which the callers treat as a part the boss does not have.
GameObject* Child(GameObject& self, const std::string& name) { return name.empty() ? nullptr : self.Find(name); }
constexpr Range kSeconds{0, 600};
constexpr Range kDamage{0, 1e6};
constexpr Range kSpeed{0, 1000};
// One frame's share of a move lasting `duration` seconds (all of it for none).
float Step(float duration) { return duration > 0 ? Time::deltaTime() / duration : 1; }
}  // namespace

// Ties each attack type to its text name; a new AttackType needs an entry here as well as a case
// in RunAttack.
void TreeBoss::AttackProperties::Tune(Tuner& t) {
  t("AttackType", attackType,
    {{"ThrowingClusterBomb", AttackType::ThrowingClusterBomb},
     {"Stomp", AttackType::Stomp},
     {"SummonThorn", AttackType::SummonThorn},
     {"ThrowTurret", AttackType::ThrowTurret},
     {"Pollination", AttackType::Pollination}})("AttackChance", AttackChance, Range{0, 100});
}

void TreeBoss::Tune(Tuner& t) {
  BossFight::Tune(t);
  t("phaseOneAttacks", phaseOneAttacks)("phaseTwoAttacks", phaseTwoAttacks)(
      "phase2StartAtHpPercent", phase2StartAtHpPercent, Range{0, 100})("minChaseDuration", minChaseDuration, kSeconds)(
      "maxnChaseDuration", maxnChaseDuration, kSeconds)("startSound", startSound)("phaseUpVfx", phaseUpVfx)(
      "phaseUpVfxDelay", phaseUpVfxDelay, kSeconds)("phaseUpSound", phaseUpSound)("damageIndecatorSpawnPoint",
                                                                                  damageIndecatorSpawnPoint);
  t("throwProjectileRenderer", throwProjectileRenderer)("clusterBompSprite", clusterBompSprite)(
      "turretBompSprite", turretBompSprite)("clusterBombPrefab", clusterBombPrefab)(
      "clusterBombSpeed", clusterBombSpeed, kSpeed)("clusterBombLifeTime", clusterBombLifeTime, kSeconds)(
      "clusterBombDamage", clusterBombDamage, kDamage)("throwClusterSound", throwClusterSound)(
      "turretPrefab", turretPrefab)("turretProjectileSpeed", turretProjectileSpeed, kSpeed)(
      "turretProjectileLifeTime", turretProjectileLifeTime, kSeconds)("turretProjectileDamage", turretProjectileDamage,
                                                                      kDamage)("throwTurretSound", throwTurretSound);
  t("bossHitBox", bossHitBox)("jumpYPos", jumpYPos, Range{-1000, 1000})("delayBeforeJump", delayBeforeJump, kSeconds)(
      "jumpTimeToSky", jumpTimeToSky, kSeconds)("stompDangerZone", stompDangerZone)(
      "dangerZoneTargetScale", dangerZoneTargetScale, Range{0, 100})("dangerDurataion", dangerDurataion, kSeconds)(
      "dangerZoneChaseSpeed", dangerZoneChaseSpeed, Range{0, 100})("fallDuration", fallDuration, kSeconds)(
      "stompVfx", stompVfx)("stompRadius", stompRadius, Range{0, 100})("stompPlayerDamage", stompPlayerDamage, kDamage)(
      "stompEnemyDamage", stompEnemyDamage, kDamage)("restAfterStomp", restAfterStomp, kSeconds)(
      "stompCameraShake_Strength", stompCameraShake_Strength, Range{0, 10})(
      "stompCameraShake_Duration", stompCameraShake_Duration, Range{0, 10})("jumpSound", jumpSound)(
      "fallSound", fallSound)("stompSound", stompSound);
  t("thornSpawnMarkPrefab", thornSpawnMarkPrefab)("restAfterFootStomp", restAfterFootStomp, kSeconds)(
      "chargeFootSound", chargeFootSound)("footStompSound", footStompSound)(
      "footStompCameraShake_Strength", footStompCameraShake_Strength, Range{0, 10})(
      "footStompCameraShake_Duration", footStompCameraShake_Duration, Range{0, 10});
  // The seed's flight time has a range that begins at 0.01, while the other times may be 0.
  t("seedPrefab", seedPrefab)("seedSpawn", seedSpawn)("maxSeedLandRadiusX", maxSeedLandRadiusX, Range{0, 100})(
      "maxSeedLandRadiusY", maxSeedLandRadiusY, Range{0, 100})("SeedFlyHight", SeedFlyHight, Range{-100, 100})(
      "SeedFlyDuration", SeedFlyDuration, Range{0.01, 60})("pollinationSfx", pollinationSfx)(
      "swayDegrees", swayDegrees, Range{0, 45})("swaySpeed", swaySpeed, Range{0, 20});
}

void TreeBoss::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "phaseUpVfx", phaseUpVfx, problems);
  NeedChild(*this, "damageIndecatorSpawnPoint", damageIndecatorSpawnPoint, problems);
  NeedChild(*this, "throwProjectileRenderer", throwProjectileRenderer, problems);
  NeedChild(*this, "clusterBompSprite", clusterBompSprite, problems);
  NeedChild(*this, "turretBompSprite", turretBompSprite, problems);
  NeedChild(*this, "bossHitBox", bossHitBox, problems);
  NeedChild(*this, "seedSpawn", seedSpawn, problems);
  // The two values are the ends of the random chase time drawn in ChasePlayer, so they must be in
  // order.
  if (minChaseDuration > maxnChaseDuration) problems.push_back("minChaseDuration is above maxnChaseDuration");
}

void TreeBoss::Awake() {
  Enemy::Awake();
  // Invoke and CancelInvoke find the attack timer by this string, so it must match the one used in
  // ChasePlayer and AttackActivator.
  BindOperation("InvokeAttack", [this] { InvokeAttack(); });
  // Room for 64 colliders up front, so an ordinary stomp query need not grow the vector.
  hits_.reserve(64);
}

// Looks up the named children afresh and puts the fight back to phase one, so a boss enabled again
// starts from the first list. The chase begins last because it uses the animator and the phase set
// above it.
void TreeBoss::OnEnable() {
  InitializeBoss();
  animator = GetComponent<Animator>();
  GameObject& self = gameObject();
  hand = Child(self, throwProjectileRenderer);
  bombLook = Child(self, clusterBompSprite);
  turretLook = Child(self, turretBompSprite);
  hitBox = Child(self, bossHitBox);
  seedPoint = Child(self, seedSpawn);
  vfxOnPhaseUp = Child(self, phaseUpVfx);
  canopy = self.Find("Canopy");
  // The inherited spawn position is replaced only when the named child exists.
  if (GameObject* d = Child(self, damageIndecatorSpawnPoint)) damageIndecatorSpawnPos = d;
  for (GameObject* look : {bombLook.get(), turretLook.get(), vfxOnPhaseUp.get()})
    if (look) look->SetActive(false);
  phaseTwo = false;
  currentPhase = &phaseOneAttacks;
  ChasePlayer();
  PlaySFX(startSound);
}

void TreeBoss::OnDisable() {
  // stompZone is set only while a JumpStomp has its zone out. The sequence cannot recycle the zone
  // once it is cut off, so it is done here, with the warning switched off first.
  if (GameObject* zone = stompZone.get()) {
    if (auto* warning = zone->GetComponent<DangerZone>()) warning->active = false;
    Recycle(zone);
  }
  stompZone.Reset();
}

void TreeBoss::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

// Without an animator the length is 0, so attacks timed by a clip run through without that wait.
float TreeBoss::ClipLength(const char* clip) const { return animator ? animator->GetClipLength(clip) : 0; }

void TreeBoss::Shake(float strength, float duration) {
  if (ICameraRig* rig = scene().FindObjectOfType<ICameraRig>(true)) rig->Shake(strength, duration);
}

void TreeBoss::ChasePlayer() {
  if (agent) agent->SetEnabled(true);
  allowToChase = true;
  if (animator) animator->SetBool("Walk", true);
  // With the default 1 and 4, the next attack comes between one and four seconds from now.
  Invoke("InvokeAttack", Random::Range(minChaseDuration, maxnChaseDuration));
}

// Leaves the attack timer alone; AttackActivator has already cancelled it by the time an attack
// calls this.
void TreeBoss::StopChase() {
  if (agent) agent->SetEnabled(false);
  allowToChase = false;
  if (animator) animator->SetBool("Walk", false);
}

// With chances 30, 50 and 20, a roll of 45 passes the first sum (30) and stops at the second (80),
// giving index 1. A roll of exactly 30 still belongs to the first entry.
int TreeBoss::ChooseAttack(float roll) const {
  float sum = 0;
  for (size_t i = 0; i < currentPhase->size(); ++i) {
    sum += (*currentPhase)[i].AttackChance;
    if (sum >= roll) return static_cast<int>(i);
  }
  return -1;
}

void TreeBoss::InvokeAttack() {
  if (dead) return;
  int i = ChooseAttack(Random::Range(0.0f, 100.0f));
  if (i >= 0) AttackActivator((*currentPhase)[static_cast<size_t>(i)].attackType);
}

bool TreeBoss::AttackRunning() const { return IsSequenceRunning("Attack"); }

void TreeBoss::AttackActivator(AttackType type) {
  if (dead) return;  // a fatal hit starts no phase change and no attack
  StopSequence("Attack");
  // An attack may be started while the chase timer is still pending; left alone, that timer would
  // fire in the middle of the attack and replace it.
  CancelInvoke("InvokeAttack");
  // The threshold is tested only here, as an attack is about to start, and the phase change takes
  // the place of the attack that was picked. With initHP 200 and 50 percent, it is due at 100 hp
  // or less.
  if (!phaseTwo && hp <= initHP * phase2StartAtHpPercent / 100)
    StartSequence("Attack", PhaseChange());
  else
    StartSequence("Attack", RunAttack(type));
}

// Each attack goes back to the chase by itself. A new one must also end in ChasePlayer, or the
// boss stands still with no timer armed.
Sequence TreeBoss::RunAttack(AttackType type) {
  switch (type) {
    case AttackType::ThrowingClusterBomb:
      co_await Throw(false);
      break;
    case AttackType::ThrowTurret:
      co_await Throw(true);
      break;
    case AttackType::Stomp:
      co_await JumpStomp();
      break;
    case AttackType::SummonThorn:
      co_await SummonThorn();
      break;
    case AttackType::Pollination:
      co_await Pollination();
      break;
  }
}

Sequence TreeBoss::PhaseChange() {
  // Set before the first wait, so a later AttackActivator call cannot start the phase change a
  // second time.
  phaseTwo = true;
  StopChase();
  Trigger("Phase Up");
  co_await WaitSeconds{phaseUpVfxDelay};
  PlaySFX(phaseUpSound);
  ShowPhaseTwo();
  if (GameObject* v = vfxOnPhaseUp.get()) v->SetActive(true);
  co_await WaitSeconds{1};
  if (GameObject* v = vfxOnPhaseUp.get()) v->SetActive(false);
  // The list is swapped before Pollination, whose closing ChasePlayer arms the first roll on the
  // new list.
  currentPhase = &phaseTwoAttacks;
  co_await Pollination();
}

// Holds the bomb (or turret) up and throws it at the release event of the
// animation; without the event it keeps waiting.
Sequence TreeBoss::Throw(bool turret) {
  StopChase();
  GameObject* look = (turret ? turretLook : bombLook).get();
  if (look) look->SetActive(true);
  // Cleared before the animation starts, so a release event left over from earlier cannot let go
  // of this throw at once.
  throwBomb = false;
  Trigger("Throw");
  while (!throwBomb) {
    // The boss keeps turning while it holds the throw; the aim itself is taken only after the
    // release.
    SetEnemySpriteDirection();
    co_await NextFrame();
  }
  throwBomb = false;
  if (look) look->SetActive(false);
  GameObject* h = hand.get();
  Vec2 from = h ? h->position() : gameObject().position();
  GameObject* p = player.get();
  // Aims from the hand, not from the boss's centre; with no player the shot goes right.
  Vec2 dir = p ? (p->position() - from).Normalized() : Vec2{1, 0};
  const Name& prefab = turret ? turretPrefab : clusterBombPrefab;
  if (!prefab.empty())
    if (GameObject* o = Templates::Instantiate(prefab, from, 0, nullptr, &scene())) {
      // This copy comes from Instantiate and not from a pool, so the bomb is told not to use the
      // pooling system.
      if (auto* bomb = o->GetComponent<EnemyClusterProjectile>()) bomb->SetPoolingSystemDontUse(true);
      if (auto* shot = o->GetComponent<EnemyProjectile>()) {
        if (turret)
          shot->Setup(turretProjectileSpeed, turretProjectileDamage, turretProjectileLifeTime, dir);
        else
          shot->Setup(clusterBombSpeed, clusterBombDamage, clusterBombLifeTime, dir);
      }
    }
  PlaySFX(turret ? throwTurretSound : throwClusterSound);
  ChasePlayer();
}

// Up to the sky, a landing zone that grows and follows the player, then
// down onto it and the stomp. Untouchable from take-off to landing.
Sequence TreeBoss::JumpStomp() {
  StopChase();
  Trigger("Jump");
  if (GameObject* box = hitBox.get()) box->SetActive(false);
  // The moves below set the position directly each frame; a kinematic body keeps physics forces
  // from pulling against them.
  if (rb) rb->SetKinematic(true);
  Vec2 start = gameObject().position();
  Vec2 sky{start.x, jumpYPos};
  co_await WaitSeconds{delayBeforeJump};
  PlaySFX(jumpSound);
  // Step adds a frame's share of the duration: with 2 seconds and frames of 0.02, t grows by 0.01.
  // A duration of 0 finishes after one frame.
  for (float t = 0; t < 1; t += Step(jumpTimeToSky)) {
    gameObject().SetPosition(start + (sky - start) * t);
    co_await NextFrame();
  }
  // The loop's last t is below 1, so the end point is set explicitly; the zone's scale and the
  // landing do the same.
  gameObject().SetPosition(sky);
  GameObject* zone = stompDangerZone.empty() ? nullptr : CopyPoolsOf(scene()).Take(stompDangerZone, sky);
  // Kept in a member so that OnDisable can reach the zone if the stomp is cut short.
  stompZone = zone;
  if (zone) zone->SetLocalScale({0, 0});
  DangerZone* warning = zone ? zone->GetComponent<DangerZone>() : nullptr;
  if (warning) warning->active = true;
  Trigger("Fall");
  PlaySFX(fallSound);
  for (float t = 0; t < 1 && zone; t += Step(dangerDurataion)) {
    zone->SetLocalScale(dangerZoneTargetScale * t);
    if (GameObject* p = player.get()) {
      // The zone closes a share of the remaining gap each frame: at speed 2 and 0.02 seconds, 4
      // percent. The upper clamp keeps a long frame from carrying it past the player.
      float k = std::clamp(Time::deltaTime() * dangerZoneChaseSpeed, 0.0f, 1.0f);
      zone->SetPosition(zone->position() + (p->position() - zone->position()) * k);
    }
    co_await NextFrame();
  }
  // The zone's last position fixes the landing point, so the player can still leave it during the
  // fall. With no zone the loop above is skipped and the boss comes down where it took off.
  Vec2 land = zone ? zone->position() : start;
  if (zone) zone->SetLocalScale(dangerZoneTargetScale);
  Vec2 top{land.x, jumpYPos};
  for (float t = 0; t < 1; t += Step(fallDuration)) {
    gameObject().SetPosition(top + (land - top) * t);
    co_await NextFrame();
  }
  gameObject().SetPosition(land);
  if (rb) rb->SetKinematic(false);
  Trigger("Stomp");
  if (warning) warning->active = false;
  StompHit();
  if (zone) Recycle(zone);
  // Emptied once the zone is recycled, so OnDisable does not recycle it again.
  stompZone.Reset();
  if (GameObject* box = hitBox.get()) box->SetActive(true);
  co_await WaitSeconds{restAfterStomp};
  ChasePlayer();
}

// Everything within stompRadius: enemies take explosive damage, the player its share.
void TreeBoss::StompHit() {
  Vec2 at = gameObject().position();
  if (!stompVfx.empty()) CopyPoolsOf(scene()).Take(stompVfx, at);
  PlaySFX(stompSound);
  Shake(stompCameraShake_Strength, stompCameraShake_Duration);
  Physics::OverlapCircle(scene(), at, stompRadius, hits_);
  for (Collider* c : hits_) {
    // Hitboxes are children of the object that takes the damage, so a collider without a parent is
    // passed over, and so is the boss's own.
    GameObject* owner = c->gameObject().parent();
    if (!owner || owner == &gameObject()) continue;
    if (c->CompareTag(tags::kEnemyHitbox)) {
      if (auto* d = owner->GetComponent<IDamageable>()) d->GetDamage(stompEnemyDamage, DamageType::explosive);
    } else if (c->CompareTag(tags::kPlayerHitbox)) {
      PlayerLink::DamagePlayer(owner, stompPlayerDamage);
    }
  }
  // Drops the collider pointers but keeps the memory for the next stomp.
  hits_.clear();
}

Sequence TreeBoss::SummonThorn() {
  StopChase();
  float charge = ClipLength("Tree Boss Foot Stomp");
  Trigger("Thorn Stomp");
  PlaySFX(chargeFootSound);
  // Waits out the whole stomp clip, so the mark lands where the player stands at its end, not
  // where the attack began.
  co_await WaitSeconds{charge};
  Shake(footStompCameraShake_Strength, footStompCameraShake_Duration);
  PlaySFX(footStompSound);
  if (GameObject* p = player.get(); p && !thornSpawnMarkPrefab.empty())
    CopyPoolsOf(scene()).Take(thornSpawnMarkPrefab, p->position());
  co_await WaitSeconds{restAfterFootStomp};
  ChasePlayer();
}

// Only keeps time and plays the sound halfway through the clip; the seeds come from SpawnSeed
// calls made by the animation.
Sequence TreeBoss::Pollination() {
  StopChase();
  float length = ClipLength("TreeBossPollination");
  Trigger("Pollination");
  co_await WaitSeconds{length / 2};
  PlaySFX(pollinationSfx);
  co_await WaitSeconds{length / 2};
  ChasePlayer();
}

void TreeBoss::SpawnSeed() {
  if (dead || seedPrefab.empty()) return;
  // The two offsets are drawn separately, so landing points fill a rectangle around the boss: with
  // the defaults, up to 4 to either side and 2 up or down.
  float u = Random::Range(-maxSeedLandRadiusX, maxSeedLandRadiusX);
  float v = Random::Range(-maxSeedLandRadiusY, maxSeedLandRadiusY);
  Vec2 target = gameObject().position() + Vec2{u, v};
  GameObject* from = seedPoint.get();
  Vec2 start = from ? from->position() : gameObject().position();
  if (GameObject* o = CopyPoolsOf(scene()).Take(seedPrefab, start))
    if (auto* seed = o->GetComponent<TreeBossSeed>()) seed->Launch(start, target, SeedFlyDuration, SeedFlyHight);
}

void TreeBoss::Update() {
  if (dead) return;
  if (allowToChase)
    if (GameObject* p = player.get()) {
      SetNavMeshTarget(p->position());
      SetEnemySpriteDirection();
    }
  // The canopy sways gently; a tree in the air or stamping holds still.
  swayTime_ += Time::deltaTime() * swaySpeed;
  // allowToChase doubles as the sign that the boss is walking; during an attack the canopy is set
  // upright.
  if (GameObject* c = canopy.get()) c->SetLocalRotation(allowToChase ? swayDegrees * exact::Sin(swayTime_) : 0);
}

void TreeBoss::HashState(StateHasher& h) const {
  Enemy::HashState(h);
  h.Add(allowToChase);
  h.Add(phaseTwo);
}

}  // namespace rf
