#pragma once
// The attacker drone, bought in the rest shop: it follows the player at a
// fixed offset and shoots the nearest enemy within its reach, harder at each
// player level. The launcher drone is the same drone with other values
// (explosive shells, a slower fire). Sent away at the stage's end, it shows
// its empty battery, flies off and is gone.
//
// Object layout (templates "Attacker Drone", "Launcher Drone"): the root
// carries AttackerDrone; child "Body" is the hovering picture, "FirePos" the
// muzzle (turned toward the target before each shot) and "Battery" the
// empty-battery icon, hidden until the drone is dismissed.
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
class PlayerLevelManager;

class AttackerDrone : public Component, public IDismissableDrone {
  RF_COMPONENT(AttackerDrone)
 public:
  // ---- Tuning values.
  float moveSpeed = 1;
  float moveXOffsetPlayer = 1;
  float moveYOffsetPlayer = 1;
  std::string DronProjectilePrefab = "Drone Bolt";  // player projectile template
  std::string bulletFirePos = "FirePos";            // child: the muzzle
  std::string bateryIcon = "Battery";               // child: shown when dismissed
  std::string body = "Body";                        // child: the hovering picture
  float fireRate = 400;                             // shots per minute
  float bulletSpeed = 4;
  float shootRadius = 5;
  float bulletDamage = 2;
  float bulletDamageIncreasePerLevelPercent = 10;
  float bulletKnockBack = 30;
  bool explosive = false;
  float explosiveRadius = 0;
  float droneFallbackPosRadius = 15;
  float droneFallbackSpeed = 5;
  float hoverAmplitude = 0.08f;
  SoundClip fireSound;

  // ---- State.
  Vec2 currentMoveTarget;
  Ref<GameObject> nearestEnemy;
  float fireTimer = 0;
  bool droneOff = false;
  float currentDamge = 0;
  DroneShotPool ProjectilePool;
  Vec2 fallBackPoint;
  Ref<Player> player;
  Ref<PlayerLevelManager> levelManager;

  // Leaves service: battery icon, fly-off point, no more shots.
  void DeactivateDrone() override;
  // currentDamge = bulletDamage x (1 + percent / 100 x player level).
  void SetDamage();
  // The enemy hitbox within shootRadius nearest to the drone (empty: none).
  void FindNearestEnemy();
  void Shoot();

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  void FlyOff();
  Ref<GameObject> firePos_, battery_, body_;
  Vec2 bodyRest_;
  float phase_ = 0;
  std::vector<Collider*> inRange_;  // the search's query, kept between frames
};

}  // namespace rf
