#include "run/pool_manager.h"

#include "enemies/enemy_projectile.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/template_pool.h"
#include "platform/tuning.h"
#include "run/game_manager.h"
#include "weapons/crystal_flower.h"
#include "weapons/crystal_item.h"
#include "weapons/damage_counter.h"
#include "weapons/xp_item.h"

namespace rf {

Ref<PoolManager> PoolManager::Instance;

namespace {
// The enemy shots made when the scene starts: enough for a crowded stage
// (a few hundred enemies, the cluster phantoms' rings among them), so a
// busy stage does not have to make any while it is played.
constexpr int kPrewarmedNormalShots = 400;
constexpr int kPrewarmedTracerShots = 48;
constexpr int kPrewarmedClusterShots = 24;
// Crystals lie where they fell until the player walks over them, so a stage
// piles up many: the pool starts with room for a crowded stage's.
constexpr int kPrewarmedCrystals = 96;

// A pool of copies of one template, made at the scene root.
template <class T>
ObjectPool<T> MakePool(PoolManager& owner, ObjectPool<T>& self, const std::string& prefab, const char* name) {
  std::string missing =
      std::string("PoolManager: template \"") + prefab + "\" of " + name + " has no " + std::string(T::kTypeName);
  return ObjectPool<T>(TemplatePoolHooks(self, owner, {.templateName = prefab, .missingMessage = std::move(missing)}),
                       true, 10, 10000, name);
}

// The scene's damage numbers: one copy of their template at the scene root.
Ref<DamageCounter> MakeDamageNumbers(PoolManager& owner, const std::string& prefab) {
  if (prefab.empty()) return {};
  GameObject* o = Templates::Instantiate(prefab, Vec2{}, 0, nullptr, &owner.scene());
  DamageCounter* numbers = o ? o->GetComponent<DamageCounter>() : nullptr;
  if (!numbers) {
    log::Error("PoolManager: template \"" + prefab + "\" of the damage numbers has no " +
               std::string(DamageCounter::kTypeName));
    if (o) Destroy(o);
    return {};
  }
  return Ref<DamageCounter>(numbers);
}
}  // namespace

void PoolManager::Tune(Tuner& t) {
  t("normalEnemyProjectilePrefab", normalEnemyProjectilePrefab)(
      "normalEnemyTraserProjectilePrefab", normalEnemyTraserProjectilePrefab)("enemyClusterProjectilePrefab",
                                                                              enemyClusterProjectilePrefab);
}

void PoolManager::Awake() { ClaimInstance(this); }

void PoolManager::Start() { BuildPools(); }

void PoolManager::BuildPools() {
  if (built) return;
  gameManager = scene().FindObjectOfType<GameManager>(true);
  if (gameManager) {
    damageCounterPrefab = gameManager->GetDamageCounterPrefab();
    xpItemPrefab = gameManager->GetXpItemPrefab();
    crystalItemPrefab = gameManager->GetCrystalItemPrefab();
    crystalFlowerPrefab = gameManager->GetCrystalFlowerPrefab();
  }
  damageNumbers = MakeDamageNumbers(*this, damageCounterPrefab);
  XpPool = MakePool(*this, XpPool, xpItemPrefab, "XpPool");
  CrystalPool = MakePool(*this, CrystalPool, crystalItemPrefab, "CrystalPool");
  CrystalFlowerPool = MakePool(*this, CrystalFlowerPool, crystalFlowerPrefab, "CrystalFlowerPool");
  EnemyNormalProjectilePool =
      MakePool(*this, EnemyNormalProjectilePool, normalEnemyProjectilePrefab, "EnemyNormalProjectilePool");
  EnemyTraserProjectilePool =
      MakePool(*this, EnemyTraserProjectilePool, normalEnemyTraserProjectilePrefab, "EnemyTraserProjectilePool");
  EnemyClusterProjectilePool =
      MakePool(*this, EnemyClusterProjectilePool, enemyClusterProjectilePrefab, "EnemyClusterProjectilePool");
  EnemyNormalProjectilePool.Prewarm(kPrewarmedNormalShots);
  EnemyTraserProjectilePool.Prewarm(kPrewarmedTracerShots);
  EnemyClusterProjectilePool.Prewarm(kPrewarmedClusterShots);
  CrystalPool.Prewarm(kPrewarmedCrystals);
  built = true;
}

void PoolManager::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

}  // namespace rf
