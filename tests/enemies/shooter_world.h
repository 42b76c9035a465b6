#pragma once
// A quiet gameplay scene (no spawns) with a stand-in player that stands
// still and hurts nobody, for the shooting phantoms' tests: the real pools,
// the real templates.
#include <vector>

#include "../run/run_test_world.h"
#include "enemies/enemy_projectile.h"

namespace rf::testing {

class ShooterWorld {
 public:
  ShooterWorld() { world.LoadQuietGamePlay(600, 1000); }

  Vec2 home() { return world.player().gameObject().position(); }

  // A phantom of template `name` made `offset` from the player, as the spawner makes one.
  template <class T>
  T& Spawn(const char* name, Vec2 offset) {
    GameObject* o = Templates::Instantiate(name, home() + offset, 0, nullptr, &world.scene());
    T* e = o->GetComponent<T>();
    e->InitializeHP(1);
    return *e;
  }

  // The straight and homing shots in flight.
  std::vector<NormallEnemyProjectile*> Shots() { return world.scene().FindObjectsOfType<NormallEnemyProjectile>(); }
  int ShotsInFlight() {
    PoolManager& p = world.pools();
    return p.EnemyNormalProjectilePool.CountActive() + p.EnemyTraserProjectilePool.CountActive();
  }
  // Every shot in flight back to its pool.
  void ClearShots() {
    for (NormallEnemyProjectile* s : Shots()) s->DestroyObj();
    for (EnemyClusterProjectile* c : world.scene().FindObjectsOfType<EnemyClusterProjectile>()) {
      c->degreeBetweenProjectiles = 360;
      c->DestroyObj();
    }
    for (NormallEnemyProjectile* s : Shots()) s->DestroyObj();
  }

  RunWorld world;
};

}  // namespace rf::testing
