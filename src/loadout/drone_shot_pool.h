#pragma once
// The player projectiles of one drone: a pool of copies of the drone's shot
// template, made hidden under the drone. A fired shot goes under the run's
// objects node and comes back to this pool when it ends. When the drone
// goes, the pool goes with it: idle copies are destroyed and shots still in
// flight forget the pool and destroy themselves when they end.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"

namespace rf {

class Projectile;

// What a drone hands to each shot's set-up.
struct DroneShot {
  float speed = 5;
  float range = 10;
  float damage = 0;
  int piercing = 0;
  float knockBack = 0;
  float size = 1;
  bool explosive = false;
  float explosionRadius = 0;
  bool antiProjectile = false;
};

class DroneShotPool {
 public:
  // Builds the pool (called once, from the owner's start). `label` names the
  // pool in errors; an empty template makes a pool that fires nothing.
  // `shotsPerSecond` and `flightSeconds` tell how many shots can be out at
  // once: that many copies are made now, so a drone that has just arrived
  // makes none while it plays.
  void Build(Component& owner, const std::string& templateName, const std::string& label, float shotsPerSecond,
             float flightSeconds);
  // The copies made up front for that rate and flight: every shot of one
  // flight plus the fade after it, at least one and at most kMaxPrewarm.
  static int PrewarmCount(float shotsPerSecond, float flightSeconds);
  static constexpr int kMaxPrewarm = 48;
  // Takes a shot, places it at `muzzle` with the muzzle's rotation turned by
  // `turnDegrees`, under the run's objects node, and sets it up; null when
  // the pool makes none.
  Projectile* Fire(const GameObject& muzzle, float turnDegrees, const DroneShot& shot);
  // The owner goes: see above. Safe to call more than once.
  void LetGo(Scene& scene);

  ObjectPool<Projectile>& pool() { return pool_; }
  // Shots out of the pool right now.
  int InFlight() const { return pool_.CountActive(); }

 private:
  ObjectPool<Projectile> pool_;
  Ref<GameObject> parent_;  // the run's objects node (empty: the scene root)
  bool built_ = false;
  std::vector<Projectile*> found_;
};

}  // namespace rf
