#pragma once
// The defender drone, bought in the rest shop: it keeps beside the player
// and shoots down enemy shots. Of the enemy shots within its reach it aims
// at the one closest to the player, with a small fan of anti-projectile
// bullets that hurt no enemy. Sent away at the stage's end, it shows its
// empty battery and drifts off, still defending on the way, and is gone.
//
// Object layout (template "Defender Drone"): the root carries DefenderDrone;
// child "Body" is the hovering picture, "FirePos" the muzzle and "Battery"
// the empty-battery icon, hidden until the drone is dismissed.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "loadout/dismissable_drone.h"
#include "loadout/drone_shot_pool.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Collider;
class Player;

class DefenderDrone : public Component, public IDismissableDrone {
  RF_COMPONENT(DefenderDrone)
 public:
  // ---- Tuning values.
  float moveSpeed = 1.4f;
  Vec2 posToPlayer{1.2f, -0.7f};
  float fireRate = 80;  // volleys per minute
  float defendRange = 3;
  std::string droneProjectile = "Defender Drone Flak";  // player projectile template
  std::string firePos = "FirePos";                      // child: the muzzle
  float bulletSpeed = 20;
  float bulletRange = 10;
  int bulletPerShot = 3;
  float degreeBetweenShots = 5;
  std::string batteryIcon = "Battery";  // child: shown when dismissed
  std::string body = "Body";            // child: the hovering picture
  float droneFallBackRadius = 20;
  float hoverAmplitude = 0.07f;
  SoundClip fireSound;

  // ---- State.
  bool readyToFire = true;
  Ref<GameObject> nearestProjectile;
  bool runOut = false;
  Vec2 droneFallBackPos;
  DroneShotPool ProjectilePool;
  Ref<Player> player;

  void DeactivateDrone() override;
  // Of the enemy shots within defendRange of the drone, the one nearest to
  // the player (empty: none).
  void FindNearestProjectile();
  void Shoot();
  void ReadyFire() { readyToFire = true; }

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  // Follows, or drifts to the fall-back point; false once the drone is gone.
  bool Move();
  Ref<GameObject> muzzle_, battery_, body_;
  Vec2 bodyRest_;
  float phase_ = 0;
  std::vector<Collider*> inRange_;  // the search's query, kept between frames
};

}  // namespace rf
