#pragma once
// The mini drone, made by the drone specialist upgrade: it keeps its place
// beside the player for the rest of the run, turns with the player's aim and
// fires along it whenever the player may shoot, a little harder at each
// player level. When the player dies it stops where it is.
//
// Object layout (template "Mini Drone"): the root carries MiniDrone and is
// turned to the player's aim; child "Body" is the hovering picture and
// "FirePos" the muzzle.
#include <string>

#include "common/sound_clip.h"
#include "loadout/drone_shot_pool.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Player;
class PlayerLevelManager;

class MiniDrone : public Component {
  RF_COMPONENT(MiniDrone)
 public:
  // ---- Tuning values.
  float moveSpeed = 3;
  std::string firePos = "FirePos";               // child: the muzzle
  std::string bulletPrefab = "Mini Drone Bolt";  // player projectile template
  std::string body = "Body";                     // child: the hovering picture
  float initDamage = 1;
  float fireRate = 500;  // shots per minute
  float range = 500;
  float bulletSpeed = 10;
  float knockbackPower = 20;
  float maxMissDegree = 10;
  int piercing = 0;
  float bulletSize = 0.6f;
  float damagePerLevelPercent = 5;
  float hoverAmplitude = 0.05f;
  SoundClip fireSfx;

  // ---- State.
  Vec2 targetOffset{0, 1};
  Vec2 currentMoveTarget;
  bool shoot = false;
  bool isDead = false;
  float fireTimer = 0;
  float currentDamage = 0;
  DroneShotPool ProjectilePool;
  Ref<Player> player;
  Ref<PlayerLevelManager> levelManager;

  // The follow offset (set by the upgrade right after making the drone).
  void Setup(Vec2 offset) { targetOffset = offset; }
  // currentDamage = initDamage x (1 + percent / 100 x player level).
  void SetDamage();
  void Fire();

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  void Listen();
  Ref<GameObject> muzzle_, body_;
  Vec2 bodyRest_;
  float phase_ = 0;
};

}  // namespace rf
