#pragma once
// The suicide phantom: holds back at attackRadius from the player and, once
// it has a clear line to the player, rushes straight at where the player
// stood. Its danger zone shows the rush's path while it winds up; during the
// rush it is invulnerable, spins and turns from white to red. Armed 0.2 s
// into the rush, it detonates on touching the player or another enemy, and
// at the latest when the rush time runs out. Its blast hurts the enemies
// around and the player; killed before its rush, it still blows up.
//
// Object layout: as every enemy, plus a child `dangerZone` carrying a
// DangerZone (capsule; its end is set to the rush's reach) with a sprite
// child of its own (a capsule, stretched to the reach), and the body sprite
// child `bodyObject` that spins.
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "platform/sequence.h"

namespace rf {

class DangerZone;
class CircleCollider;

class SuicidePhantom : public Enemy {
  RF_COMPONENT(SuicidePhantom)
 public:
  // Tuning values.
  float attackRadius = 5;
  float rushSpeed = 5;
  float maxRushTime = 4;
  float rotateSpeed = 600;
  float attackStartDelay = 0.5f;
  float blastRadius = 3;
  float blastPlayerDamage = 1;
  float initDamageToEnemies = 10;
  float blastKnockbackPower = 400;
  std::string dangerZone = "Danger Zone";  // child object
  std::string bodyObject = "Sprite";       // child object that spins
  float camShake_Strength = 0.4f;
  float camShake_Duration = 0.3f;
  std::string blastFlash;  // template showing the blast's reach ("" = none)
  SoundClip rushSound, blastSound;

  // State.
  float currentDamage = 10;  // initDamageToEnemies x the spawn's multiplier
  bool startRush = false;
  bool activeExplode = false;
  Vec2 rushVelocity;

  // The rush toward the player (restarted if running).
  void StartRush();
  DangerZone* Zone() const;

  void InitializeHP(float HPMultyPlier) override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 protected:
  void OnDeath() override;
  void OnPlayerContact(Collider& playerHitbox) override;

 private:
  Sequence Rush();
  // Whether the segment from a unit toward the player to the player meets the player first.
  bool ClearLineToPlayer(Vec2 at, Vec2 playerAt) const;
  // Lays the danger zone along the rush.
  void ShowZone(float angleDeg);
  // An armed rush that touches another enemy's hitbox or the player's.
  bool TouchingSomething();
  bool moving_ = false;
  std::vector<Collider*> touching_;
  Ref<CircleCollider> hitbox_;  // the "Hitbox" child's circle, when it has one
};

}  // namespace rf
