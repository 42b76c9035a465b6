/*
 * Flies enemy shots, ends them and hands the pooled kinds back. Init must find the run controller
 * before Setup, which scales the speed by it, turns the shot and schedules DestroyObj; Update then
 * moves the shot until that timer, a shoot-down, a wave end or the player's hitbox ends it. Each
 * of these ends checks or sets ended_, so the first one in a step wins. A cluster shot's end calls
 * RadialBurst, which takes plain shots from their pool and gives each its own Setup.
 */
#include "enemies/enemy_projectile.h"

#include <algorithm>

#include "common/tags.h"
#include "enemies/enemy_projectile_pools.h"
#include "enemies/enemy_run.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/template_pool.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"

namespace rf {

void EnemyProjectile::Tune(Tuner& t) {
  t("projetileSpeed", projetileSpeed, Range{0, 1000})(
      "projetileRotateSpeed", projetileRotateSpeed, Range{-36000, 36000})("destroyDelay", destroyDelay, Range{0, 3600})(
      "ProjectileDamage", ProjectileDamage, Range{0, 1e6});
}

void EnemyProjectile::Awake() {
  // The call is virtual, so the timer that Setup starts under this name reaches the subclass's own
  // ending: a plain shot returns to its pool, a cluster shot bursts.
  BindOperation("DestroyObj", [this] { DestroyObj(); });
}

void EnemyProjectile::Init() {
  player = PlayerLink::FindPlayer(scene());
  // A shot without children keeps this null, and Rotating then does nothing.
  child = gameObject().children().empty() ? nullptr : gameObject().children().front();
  gameManager = RefTo(scene().FindObjectOfType<IEnemyRun>(true));
}

void EnemyProjectile::Setup(float speed, float damage, float lifeTime, Vec2 dir) {
  ended_ = false;
  destroyDelay = lifeTime;
  ProjectileDamage = damage;
  // The run's factor is read once, so shots in flight keep their speed when it changes. A factor
  // of 1.5 turns a speed of 4 into 6; without a run controller it is 1.
  projetileSpeed = (gameManager ? gameManager->GetOverallProjectileSpeed() : 1.0f) * speed;
  // FlyStraight follows the up axis, so the rotation set below is what steers the shot. For (0, 1)
  // the angle is 90 and the rotation 0; a zero vector leaves the rotation as it was.
  direction = dir;
  // Local up along the flight direction.
  if (dir.SqrLength() > 0) gameObject().SetRotation(dir.AngleDeg() - 90);
  // A timer still pending from an earlier Setup would cut this life short.
  CancelInvoke();
  Invoke("DestroyObj", destroyDelay);
}

bool EnemyProjectile::Ended() const { return ended_ || !gameObject().activeSelf() || gameObject().destroying(); }

void EnemyProjectile::Update() {
  FlyStraight();
  Rotating();
}

void EnemyProjectile::FlyStraight() { gameObject().Translate(gameObject().up() * projetileSpeed * Time::deltaTime()); }

void EnemyProjectile::Rotating() {
  // Turns the child in local space, so the spin leaves the flight axis alone.
  if (GameObject* c = child.get()) c->SetLocalRotation(c->localRotation() + projetileRotateSpeed * Time::deltaTime());
}

void EnemyProjectile::DestroyObj() {
  if (Ended()) return;
  ended_ = true;
  Destroy(&gameObject());
}

void EnemyProjectile::OnTriggerEnter(Collider& other) {
  // Testing Ended() here keeps a shot that expired earlier in the same step from still hurting the
  // player.
  if (Ended() || !other.CompareTag(tags::kPlayerHitbox)) return;
  PlayerLink::DamagePlayer(other.gameObject().parent(), ProjectileDamage);
  OnHitPlayer();
}

void EnemyProjectile::OnHitPlayer() {
  ended_ = true;
  CancelInvoke();
  Destroy(&gameObject());
}

void EnemyProjectile::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(projetileSpeed);
}

// ---- The plain shot.

void NormallEnemyProjectile::Tune(Tuner& t) {
  EnemyProjectile::Tune(t);
  t("destroyVfx", destroyVfx);
}

void NormallEnemyProjectile::Awake() {
  EnemyProjectile::Awake();
  Init();
}

// Back to its pool with its expiry effect; one already back (or hit the
// player in this step) is left alone.
void NormallEnemyProjectile::DestroyObj() {
  if (Ended()) return;
  ended_ = true;
  if (!destroyVfx.empty()) CopyPoolsOf(scene()).Take(destroyVfx, gameObject().position());
  // A shot that was shot down still has its lifetime pending; it must not run out while the shot
  // lies in the pool.
  CancelInvoke();
  ReleaseOrDestroy(pool, *this);
}

// ---- The tracer.

void TracerEnemyProjectile::OnEnable() {
  // Searches the scene only while no run controller is held, not each time a tracer leaves the
  // pool.
  if (!gameManager) Init();
  if (IEnemyRun* run = gameManager.get()) {
    // Remembers the run it joined, so that OnDisable leaves that same one even if gameManager has
    // changed since.
    subscribedTo_ = gameManager;
    waveEnd_ = run->GetOnWaveEnd().Add(this, [this] { DestroyObj(); });
  }
}

// Back in the pool (or gone): off the wave-end event, and no lifetime left to run.
void TracerEnemyProjectile::OnDisable() {
  if (IEnemyRun* run = subscribedTo_.get()) run->GetOnWaveEnd().Remove(waveEnd_);
  subscribedTo_.Reset();
  waveEnd_ = {};
  CancelInvoke();
}

// Straight at where the player stands now, landing on it when that is
// closer than this frame's step; it turns at once.
void TracerEnemyProjectile::Update() {
  GameObject* p = player.get();
  if (!p) {
    // Homing moves the shot without rotating it, so with no player it flies on in the direction
    // given to Setup.
    EnemyProjectile::Update();
    return;
  }
  Vec2 at = gameObject().position(), to = p->position();
  float step = projetileSpeed * Time::deltaTime();
  Vec2 gap = to - at;
  // At speed 5 and a frame of 0.02 s the step is 0.1: a gap of 0.06 lands on the player, a gap of
  // 2 shrinks by 0.1. A zero gap always takes the landing case, so it is never normalized.
  gameObject().SetPosition(gap.SqrLength() <= step * step ? to : at + gap.Normalized() * step);
  Rotating();
}

// ---- The cluster shot.

int RadialBurstCount(float degreeBetween) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(degreeBetween > 0)) return 0;
  // The cast drops the fraction: a step of 8 gives 45 shots, while 7 gives 51 and leaves 10
  // degrees between the last and the first. The cap comes before the cast because a tiny step
  // gives a quotient too large for an int.
  return static_cast<int>(std::min(360.0f / degreeBetween, 360.0f));
}

int RadialBurst(EnemyProjectilePools& pools, Vec2 at, float rotation, float startDeg, float degreeBetween, float speed,
                float damage, float lifeTime) {
  int count = RadialBurstCount(degreeBetween);
  for (int i = 0; i < count; ++i) {
    NormallEnemyProjectile* shot = pools.EnemyNormalProjectilePool.Get();
    // With no shot to be had the ring stays partial; i shots are already flying by then.
    if (!shot) return i;
    shot->gameObject().SetPosition(at);
    shot->gameObject().SetRotation(rotation);
    float a = startDeg + static_cast<float>(i) * degreeBetween;
    // Setup also clears the ended_ mark left from the shot's previous life.
    shot->Setup(speed, damage, lifeTime, Vec2::FromAngleDeg(a));
  }
  return count;
}

void EnemyClusterProjectile::Tune(Tuner& t) {
  EnemyProjectile::Tune(t);
  t("targetColor", targetColor)("degreeBetweenProjectiles", degreeBetweenProjectiles, Range{1, 360})(
      "ProjSpeed", ProjSpeed, Range{0, 1000})("ProjLifeTime", ProjLifeTime, Range{0, 3600})(
      "ProjDamage", ProjDamage, Range{0, 1e6})("randomStartDirection", randomStartDirection)("explodeVfx", explodeVfx)(
      "explodeSfx", explodeSfx);
}

void EnemyClusterProjectile::OnEnable() {
  Init();
  poolManager = RefTo(scene().FindObjectOfType<EnemyProjectilePools>(true));
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
  ended_ = false;
}

int EnemyClusterProjectile::BurstCount() const { return RadialBurstCount(degreeBetweenProjectiles); }

void EnemyClusterProjectile::Setup(float speed, float damage, float lifeTime, Vec2 dir) {
  EnemyProjectile::Setup(speed, damage, lifeTime, dir);
  // Tint gets the same lifetime as the expiry timer, so the full colour arrives about when the
  // shot bursts.
  StartSequence("Tint", Tint(lifeTime));
}

// From white to targetColor over the shot's life (at once for a life of 0).
Sequence EnemyClusterProjectile::Tint(float lifeTime) {
  const Color white{1, 1, 1, 1};
  // t is the share of the life that has passed: with a life of 5 s, a frame of 0.02 s adds 0.004.
  // A life of 0 starts at 1 and returns in the first pass, before the division by lifeTime is
  // reached.
  for (float t = lifeTime > 0 ? 0.0f : 1.0f;; t += Time::deltaTime() / lifeTime) {
    float k = std::min(t, 1.0f);
    if (SpriteRenderer* r = spriteRenderer.get()) r->color = k >= 1 ? targetColor : LerpColor(white, targetColor, k);
    if (t >= 1) co_return;
    co_await NextFrame();
  }
}

// Bursts into a ring of plain shots, then goes back to its own pool (or is
// destroyed, when its creator made it from its own template). Once per life.
void EnemyClusterProjectile::DestroyObj() {
  if (Ended()) return;
  ended_ = true;
  // The ring starts from this shot's position and rotation, so it is fired before the shot is
  // released.
  Burst();
  CancelInvoke();
  ReleaseOrDestroy(dontUsePoolingSystem ? nullptr : pool, *this);
}

void EnemyClusterProjectile::OnHitPlayer() {
  StopSequence("Tint");
  EnemyProjectile::OnHitPlayer();
}

void EnemyClusterProjectile::Burst() {
  Vec2 at = gameObject().position();
  if (EnemyProjectilePools* pools = poolManager.get()) {
    // A start within one step covers every distinct ring: with a step of 8, turning the ring by 8
    // degrees gives the same ring again.
    float start = randomStartDirection ? Random::Range(0.0f, degreeBetweenProjectiles) : 0.0f;
    RadialBurst(*pools, at, gameObject().rotation(), start, degreeBetweenProjectiles, ProjSpeed, ProjDamage,
                ProjLifeTime);
  }
  PlaySoundClip(explodeSfx);
  if (!explodeVfx.empty()) CopyPoolsOf(scene()).Take(explodeVfx, at);
}

}  // namespace rf
