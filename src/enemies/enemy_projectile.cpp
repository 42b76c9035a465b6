#include "enemies/enemy_projectile.h"

#include "common/run_controller.h"
#include "common/tags.h"
#include "enemies/enemy_projectile_pools.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/random.h"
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
  BindOperation("DestroyObj", [this] { DestroyObj(); });
}

void EnemyProjectile::Init() {
  player = PlayerLink::FindPlayer(scene());
  child = gameObject().children().empty() ? nullptr : gameObject().children().front();
  gameManager = RefTo(scene().FindObjectOfType<IRunController>(true));
}

void EnemyProjectile::Setup(float speed, float damage, float lifeTime, Vec2 dir) {
  destroyDelay = lifeTime;
  ProjectileDamage = damage;
  projetileSpeed = (gameManager ? gameManager->GetOverallProjectileSpeed() : 1.0f) * speed;
  direction = dir;
  // Local up along the flight direction.
  if (dir.SqrLength() > 0) gameObject().SetRotation(dir.AngleDeg() - 90);
  CancelInvoke();
  Invoke("DestroyObj", destroyDelay);
}

void EnemyProjectile::Update() {
  FlyStraight();
  Rotating();
}

void EnemyProjectile::FlyStraight() { gameObject().Translate(gameObject().up() * projetileSpeed * Time::deltaTime()); }

void EnemyProjectile::Rotating() {
  if (GameObject* c = child.get()) c->SetLocalRotation(c->localRotation() + projetileRotateSpeed * Time::deltaTime());
}

void EnemyProjectile::DestroyObj() { Destroy(&gameObject()); }

void EnemyProjectile::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kPlayerHitbox)) return;
  PlayerLink::DamagePlayer(other.gameObject().parent(), ProjectileDamage);
  OnHitPlayer();
}

void EnemyProjectile::OnHitPlayer() {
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

void NormallEnemyProjectile::DestroyObj() {
  if (!gameObject().activeSelf()) return;
  if (!destroyVfx.empty()) Templates::Instantiate(destroyVfx, gameObject().position(), 0, nullptr, &scene());
  CancelInvoke();
  ReleaseOrDestroy(pool, *this);
}

// ---- The cluster shot.

void EnemyClusterProjectile::Tune(Tuner& t) {
  EnemyProjectile::Tune(t);
  t("targetColor", targetColor)("degreeBetweenProjectiles", degreeBetweenProjectiles, Range{1, 360})(
      "ProjSpeed", ProjSpeed, Range{0, 1000})("ProjLifeTime", ProjLifeTime, Range{0, 3600})(
      "ProjDamage", ProjDamage, Range{0, 1e6})("randomStartDirection", randomStartDirection)("explodeVfx", explodeVfx);
}

void EnemyClusterProjectile::OnEnable() {
  Init();
  poolManager = RefTo(scene().FindObjectOfType<EnemyProjectilePools>(true));
}

// Bursts into a ring of plain shots from the pool, then goes back to its own pool.
void EnemyClusterProjectile::DestroyObj() {
  if (!gameObject().activeSelf()) return;
  CancelInvoke();
  Vec2 at = gameObject().position();
  if (!explodeVfx.empty()) Templates::Instantiate(explodeVfx, at, 0, nullptr, &scene());
  if (EnemyProjectilePools* pools = poolManager.get(); pools && degreeBetweenProjectiles > 0) {
    float start = randomStartDirection ? Random::Range(0.0f, degreeBetweenProjectiles) : 0.0f;
    int count = static_cast<int>(360.0f / degreeBetweenProjectiles);
    for (int i = 0; i < count; ++i) {
      float a = start + static_cast<float>(i) * degreeBetweenProjectiles;
      NormallEnemyProjectile* shot = pools->EnemyNormalProjectilePool.Get();
      if (!shot) break;
      shot->gameObject().SetPosition(at);
      shot->Setup(ProjSpeed, ProjDamage, ProjLifeTime, Vec2::FromAngleDeg(a));
    }
  }
  ReleaseOrDestroy(dontUsePoolingSystem ? nullptr : pool, *this);
}

}  // namespace rf
