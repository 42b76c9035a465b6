#include "run/pool_manager.h"

#include "enemies/enemy_projectile.h"
#include "platform/scene.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "run/game_manager.h"
#include "weapons/crystal_flower.h"
#include "weapons/crystal_item.h"
#include "weapons/damage_counter.h"
#include "weapons/xp_item.h"

namespace rf {

Ref<PoolManager> PoolManager::Instance;

namespace {
// The four hooks of every pool, bound to one template: made at the scene
// root, hidden while idle, pointing back at its pool.
template <class T>
ObjectPool<T> MakePool(PoolManager& owner, ObjectPool<T>& self, const std::string& prefab, const char* name) {
  typename ObjectPool<T>::Hooks hooks;
  Ref<PoolManager> ref(&owner);
  hooks.create = [ref, &self, prefab, name]() -> T* {
    if (!ref || prefab.empty()) return nullptr;
    GameObject* o = Templates::Instantiate(prefab, Vec2{}, 0, nullptr, &ref->scene());
    T* item = o->GetComponent<T>();
    if (!item) {
      log::Error(std::string("PoolManager: template \"") + prefab + "\" of " + name + " has no " +
                 std::string(T::kTypeName));
      Destroy(o);
      return nullptr;
    }
    o->SetActive(false);
    item->pool = &self;
    return item;
  };
  hooks.onGet = [](T* item) { item->gameObject().SetActive(true); };
  hooks.onRelease = [](T* item) { item->gameObject().SetActive(false); };
  hooks.onDestroy = [](T* item) { Destroy(&item->gameObject()); };
  return ObjectPool<T>(std::move(hooks), true, 10, 10000, name);
}
}  // namespace

void PoolManager::Tune(Tuner& t) {
  t("normalEnemyProjectilePrefab", normalEnemyProjectilePrefab)("normalEnemyTraserProjectilePrefab",
                                                                normalEnemyTraserProjectilePrefab)(
      "enemyClusterProjectilePrefab", enemyClusterProjectilePrefab);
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
  DamageCounterPool = MakePool(*this, DamageCounterPool, damageCounterPrefab, "DamageCounterPool");
  XpPool = MakePool(*this, XpPool, xpItemPrefab, "XpPool");
  CrystalPool = MakePool(*this, CrystalPool, crystalItemPrefab, "CrystalPool");
  CrystalFlowerPool = MakePool(*this, CrystalFlowerPool, crystalFlowerPrefab, "CrystalFlowerPool");
  EnemyNormalProjectilePool =
      MakePool(*this, EnemyNormalProjectilePool, normalEnemyProjectilePrefab, "EnemyNormalProjectilePool");
  EnemyTraserProjectilePool =
      MakePool(*this, EnemyTraserProjectilePool, normalEnemyTraserProjectilePrefab, "EnemyTraserProjectilePool");
  EnemyClusterProjectilePool =
      MakePool(*this, EnemyClusterProjectilePool, enemyClusterProjectilePrefab, "EnemyClusterProjectilePool");
  built = true;
}

void PoolManager::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

}  // namespace rf
