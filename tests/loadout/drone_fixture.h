#pragma once
// Drones in the real "GamePlay" scene (LoadoutTest's quiet chapter): drones
// made from their own templates, still targets that record the damage they
// take, enemy shots held in place, and the player's hands on the aim stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/damageable.h"
#include "enemies/enemy_projectile.h"
#include "loadout/drone_shot_pool.h"
#include "loadout_fixture.h"
#include "platform/collider.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "weapons/projectile.h"

namespace rf::testing_loadout {

// A still enemy stand-in: a kinematic body with a child hitbox tagged
// "Enemy Hitbox"; it counts its hits and keeps the least and the most
// damage of one hit (with no list to grow, a warm frame stays warm).
class TargetDummy : public DamageableBase {
  RF_COMPONENT(TargetDummy)
 public:
  int hits = 0;
  float least = 0, most = 0;
  void GetDamage(float amount, DamageType) override {
    least = hits ? std::min(least, amount) : amount;
    most = hits ? std::max(most, amount) : amount;
    ++hits;
  }
};

class DroneTest : public LoadoutTest {
 protected:
  // A drone from its template at `at` (nothing else is done to it).
  GameObject* Drone(const char* templateName, Vec2 at) {
    return Templates::Instantiate(templateName, at, 0, nullptr, &scene());
  }
  template <class T>
  T* Make(const char* templateName, Vec2 at) {
    T* d = Drone(templateName, at)->template GetComponent<T>();
    EXPECT_NE(d, nullptr) << templateName;
    return d;
  }

  TargetDummy* Target(Vec2 at) {
    GameObject* o = scene().CreateObject("Target");
    o->SetPosition(at);
    auto* dummy = o->AddComponent<TargetDummy>();
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* hitbox = scene().CreateObject("Hitbox", o);
    hitbox->SetTag("Enemy Hitbox");
    auto* c = hitbox->AddComponent<CircleCollider>();
    c->radius = 0.3f;
    c->isTrigger = true;
    c->layer = Layers::NameToLayer("Enemy Hitbox");
    return dummy;
  }

  // A real enemy shot held still at `at` for a long while.
  EnemyProjectile* EnemyShot(Vec2 at) {
    GameObject* o = Templates::Instantiate("Enemy Normal Projectile", at, 0, nullptr, &scene());
    auto* shot = o->GetComponent<EnemyProjectile>();
    shot->Setup(0, 0.5f, 600, {0, 1});
    return shot;
  }

  // Whether an enemy shot is over (shot down shots without a pool are destroyed).
  static bool Over(const Ref<EnemyProjectile>& shot) { return !shot || shot->Ended(); }

  // The player's shots and drone shots in flight, by their damage.
  std::vector<Projectile*> ShotsInFlight() {
    std::vector<Projectile*> out;
    for (Projectile* p : scene().FindObjectsOfType<Projectile>())
      if (!p->released) out.push_back(p);
    return out;
  }

  // Plays `seconds`; true when `pool` had no shot out in any of those frames
  // (a shot is out for several frames, so none fired goes unseen).
  bool NeverFires(DroneShotPool& pool, double seconds) {
    bool quiet = true;
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Step();
      quiet = quiet && pool.InFlight() == 0;
    }
    return quiet;
  }

  // Aims (and so shoots) along `dir`; a zero direction lets go.
  void Aim(Vec2 dir) { engine.input().aimStick = dir; }

  PlayerLevelManager& levels() { return *scene().FindObjectOfType<PlayerLevelManager>(true); }
  // Sets the player's level and tells those who listen to level-ups.
  void SetLevel(int level) {
    levels().currentLevel = level;
    levels().OnLevelUpEvent.Raise();
  }

  // The run's --summary count of drones alive.
  long long DronesInSummary() { return app::Summary(engine, 0)["drones"].AsInt(); }

  // Whether a component of type T is still in the scene (and not on its way out).
  template <class T>
  bool Alive(const T* c) {
    for (T* t : scene().FindObjectsOfType<T>(true))
      if (t == c) return true;
    return false;
  }
};

}  // namespace rf::testing_loadout
