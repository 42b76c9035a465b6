#pragma once
// The tree boss: a walking tree. It chases the player for a random time,
// picks an attack from a weighted list and goes back to the chase; at a
// health threshold it switches to its second list, opening it with a
// pollination. Its attacks: a thrown cluster bomb, a jump that ends in a
// stomp, thorns that grow under the player, a thrown turret, and
// pollination, whose seeds grow into tree children.
//
// The two throws wait for the throw animation's release event (ThrowBomb,
// forwarded by AnimatorAndTreeBossEventConnection); the seeds are thrown by
// the pollination animation's SpawnSeed events. Every hit is warned of: the
// stomp's landing zone and the thorns' marks are danger zones.
//
// Object layout (template "Tree Boss"): the root carries the boss, an
// Animator, the event connection, a Rigidbody, a NavAgent and a solid
// circle; the children named by the fields below (hand, hitbox, seed spawn,
// damage number point) and the look ("Canopy", swaying while it stands).
#include <cstdint>
#include <string>
#include <vector>

#include "bosses/boss_fight.h"
#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/sequence.h"

namespace rf {

class Animator;
class Collider;

class TreeBoss : public BossFight {
  RF_COMPONENT(TreeBoss)
 public:
  enum class AttackType : std::int32_t {
    ThrowingClusterBomb = 0,
    Stomp = 1,
    SummonThorn = 2,
    ThrowTurret = 3,
    Pollination = 4
  };
  struct AttackProperties {
    AttackType attackType = AttackType::ThrowingClusterBomb;
    float AttackChance = 0;  // percent
    void Tune(Tuner& t);
  };

  // ---- Phases.
  std::vector<AttackProperties> phaseOneAttacks, phaseTwoAttacks;
  float phase2StartAtHpPercent = 50;
  float minChaseDuration = 1, maxnChaseDuration = 4;
  SoundClip startSound;
  std::string phaseUpVfx;  // child shown at the phase change ("" = none)
  float phaseUpVfxDelay = 0.5f;
  SoundClip phaseUpSound;
  std::string damageIndecatorSpawnPoint;  // child where damage numbers appear ("" = the boss)
  // ---- Throwing.
  std::string throwProjectileRenderer = "Hand";     // the hand holding what it throws
  std::string clusterBompSprite, turretBompSprite;  // children of the hand: the bomb's and turret's look
  Name clusterBombPrefab;                           // an EnemyClusterProjectile template
  float clusterBombSpeed = 7, clusterBombLifeTime = 2, clusterBombDamage = 1;
  SoundClip throwClusterSound;
  Name turretPrefab;  // a TreeBossRotatingThornProjectile template
  float turretProjectileSpeed = 7, turretProjectileLifeTime = 2, turretProjectileDamage = 1;
  SoundClip throwTurretSound;
  // ---- Jump stomp.
  std::string bossHitBox = "Hitbox";
  float jumpYPos = 30, delayBeforeJump = 0.5f, jumpTimeToSky = 2;
  Name stompDangerZone;  // template
  Vec2 dangerZoneTargetScale{1, 1};
  float dangerDurataion = 2, dangerZoneChaseSpeed = 2, fallDuration = 1;
  Name stompVfx;
  float stompRadius = 4, stompPlayerDamage = 1, stompEnemyDamage = 200, restAfterStomp = 1;
  float stompCameraShake_Strength = 0.4f, stompCameraShake_Duration = 0.4f;
  SoundClip jumpSound, fallSound, stompSound;
  // ---- Thorns.
  Name thornSpawnMarkPrefab;  // a TreeBossThornSpawnMark template
  float restAfterFootStomp = 1;
  SoundClip chargeFootSound, footStompSound;
  float footStompCameraShake_Strength = 0.2f, footStompCameraShake_Duration = 0.3f;
  // ---- Pollination.
  Name seedPrefab;        // a TreeBossSeed template
  std::string seedSpawn;  // child the seeds leave from ("" = the boss)
  float maxSeedLandRadiusX = 4, maxSeedLandRadiusY = 2, SeedFlyHight = 2, SeedFlyDuration = 1.5f;
  SoundClip pollinationSfx;
  // ---- The look.
  float swayDegrees = 4, swaySpeed = 1.5f;  // the canopy's idle sway

  // ---- Run-time state.
  bool allowToChase = false;
  bool throwBomb = false;
  bool phaseTwo = false;
  const std::vector<AttackProperties>* currentPhase = &phaseOneAttacks;
  Animator* animator = nullptr;
  Ref<GameObject> hand, bombLook, turretLook, hitBox, seedPoint, vfxOnPhaseUp, canopy;
  Ref<GameObject> stompZone;  // the landing zone while a stomp runs

  // The release event of the throw animation.
  void SetThrowBombTrue() { throwBomb = true; }
  // One seed of the pollination, thrown by the animation.
  void SpawnSeed();
  // Chase for a random time, then InvokeAttack.
  void ChasePlayer();
  void StopChase();
  // Rolls [0, 100] and starts the attack the roll lands on.
  void InvokeAttack();
  // The index in currentPhase the roll lands on (running sums of the
  // chances, the first that reaches it), or -1 past the total.
  int ChooseAttack(float roll) const;
  // Stops the running attack; starts the phase change instead when due.
  void AttackActivator(AttackType type);
  bool AttackRunning() const;

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  // A landing zone left by a stomp cut short (the boss gone mid-jump) goes too.
  void OnDisable() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence PhaseChange();
  Sequence Throw(bool turret);
  Sequence JumpStomp();
  Sequence SummonThorn();
  Sequence Pollination();
  Sequence RunAttack(AttackType type);
  void StompHit();
  void Trigger(const char* name);
  float ClipLength(const char* clip) const;
  void Shake(float strength, float duration);
  std::vector<Collider*> hits_;  // kept: the stomp's overlap query
  float swayTime_ = 0;
};

}  // namespace rf
