#pragma once
// The old ball's shield: balls circling the player. Every physics step it
// sits on the player and turns by rotateSpeed; a ball that touches an enemy
// hitbox hurts that enemy (a damage that grows with the player's level,
// recomputed at each level-up), and one that touches an enemy's shot in
// flight shoots it down. It lives until its memoricall lets it go (or its
// scene ends).
//
// Template layout: the root carries the ShieldBallPlayer and a kinematic
// Rigidbody; each ball is a child with a trigger collider (on a layer that
// meets enemy hitboxes and enemy shots) and its picture in a child "Sprite".
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Player;
class PlayerLevelManager;

class ShieldBallPlayer : public Component {
  RF_COMPONENT(ShieldBallPlayer)
 public:
  // ---- Tuning values.
  float initDamage = 1;
  float damagePerLevelPercent = 10;
  float rotateSpeed = 180;  // degrees per second
  SoundClip hitSound;       // a ball strikes an enemy or a shot
  float pulseSpeed = 5;     // the balls' idle swell, radians per second

  // ---- State.
  float currentDamage = 0;
  Ref<Player> player;
  Ref<PlayerLevelManager> levelManager;

  // Level-scaled damage at the level manager's level (the level-up listener).
  void OnPlayerLevelUp();

  void Tune(Tuner& t) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  std::vector<Ref<GameObject>> balls_;
  float pulse_ = 0;
};

}  // namespace rf
