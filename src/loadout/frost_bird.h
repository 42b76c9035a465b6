#pragma once
// The frost bird the broken egg hatches. It guards the player: it flies at
// the enemy nearest the player within defenseRadius and, once within a unit
// of it with its attack charged, bursts in frost (damage and a slow to every
// enemy around it), then picks the nearest enemy again; the attack charges
// again after attackChageDelay seconds. With no enemy near the player it
// follows the player at birdNoTargetPos. When its memoricall lets it go it
// flies off to exitPos beside the player and is gone.
//
// Template layout: the root carries the FrostBird (and an optional Animator
// with an "Attack" trigger); the drawing faces left and is mirrored by the
// root's x scale. Children it moves: "Wing Front" and "Wing Back" (flapped),
// `attackVfx` (a particle emitter, burst at each attack) and an optional
// "Frost Ring" (a ring of size 2, shown at the attack's radius as it bursts).
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Collider;
class Player;
class SpriteRenderer;

class FrostBird : public Component {
  RF_COMPONENT(FrostBird)
 public:
  // ---- Tuning values.
  float moveSpeed = 7;
  float defenseRadius = 6;
  float attackDamge = 1;
  float attackExplosionRadius = 4;
  float frostEffectSlowPercent = 40;
  float frostEffectDuraton = 8;
  float attackChageDelay = 3;
  Vec2 birdNoTargetPos{-1.2f, 1.4f};
  std::string attackVfx = "Frost Burst";  // child with the burst's particle emitter
  SoundClip attackVfxSound;
  Vec2 exitPos{16, 10};
  float flapSpeed = 14;  // wing beats, radians per second

  // ---- State.
  Ref<Player> player;
  Ref<Collider> nearestEnemy;  // the hitbox flown at
  Vec2 currentMoveTarget;
  bool attackCharged = false;
  bool attackedToTarget = false;
  bool runOut = false;

  // Leaves the player: the run-out sequence.
  void StartRunOut();
  // The enemy hitbox nearest the player within defenseRadius of it, or none.
  void FindNearestEnemy();
  void StartAttack();
  void OnAttackCharge();
  // The target still stands (its hitbox is there and its enemy alive).
  bool HasLivingTarget() const;

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Start() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence RunOut();
  void Face(Vec2 target);
  void Flap(float dt);
  Ref<GameObject> wingFront_, wingBack_;
  Ref<SpriteRenderer> ring_;
  float flapPhase_ = 0;
  float attackPose_ = 0;  // 1 right after an attack, fading to 0
  std::vector<Collider*> found_;
};

}  // namespace rf
