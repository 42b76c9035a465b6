#pragma once
// The fire phantom boss. It chases the player and, after a random pause,
// picks one of five attacks from the weighted table of its phase: a dash
// that leaves fire fields behind it, a rain of fireballs around the player,
// a shield of orbiting lava balls, a stomp that throws a ring of shots, and
// a summon of fire children that later come back to heal it. At
// phase2StartAtHpPercent of its health it changes phase once: the second
// phase has its own table and opens with a child summon.
//
// Object layout: as every enemy (the root with Rigidbody, NavAgent and a
// solid collider; the "Hitbox" child tagged "Enemy Hitbox"), plus children
// named by the tuning fields: the dash alert (a capsule DangerZone), the
// stomp's danger mark (a circle DangerZone), the fire shield (a FireShield)
// and the shield anchor.
#include <cstdint>
#include <string>
#include <vector>

#include "bosses/boss_fight.h"
#include "platform/sequence.h"

namespace rf {

class FireChild;
class LavaShield;
class Animator;

enum class AttackType : std::int32_t {
  DashAttack = 0,
  FireRain = 1,
  ShieldSummon = 2,
  StompAttack = 3,
  ChildSummon = 4
};

struct AttackProperties {
  AttackType attackType = AttackType::DashAttack;
  float AttackChance = 0;  // a percentage
  void Tune(Tuner& t);
};

class FirePhantomBoss : public BossFight {
  RF_COMPONENT(FirePhantomBoss)
 public:
  // ---- Phases.
  std::vector<AttackProperties> phaseOneAttacks, phaseTwoAttacks;
  float minChaseDuration = 1, maxnChaseDuration = 4;
  float phase2StartAtHpPercent = 50;
  float phase2VfxDelay = 0.5f;
  Name healingVfx, phase2Vfx;  // templates ("" = none)
  SoundClip startSound, phaseUpSound, phaseUpExplodeSound;
  float bossDeathCameraShake_Strength = 0.6f, bossDeathCameraShake_Duration = 0.6f;
  // ---- Dash.
  std::string dashZoneAlert;  // child
  float dashSpeed = 5, dashStartDelay = 1, fireAreaSpawnDelay = 1, maxDashDuration = 4;
  Name fireAreaPrefab;  // fire field template
  SoundClip dashSound;
  // ---- Fire rain.
  float fireDelay = 0.5f;
  Name markFirePrefab;  // a GroundMarkFire template
  int numberOfProjectile = 8;
  float roundOfPlayerRadius = 5, rainDelay = 0.3f;
  SoundClip fireRainSound;
  // ---- Shield.
  Name shieldPrefab;         // a LavaShield template
  std::string shieldAnchor;  // child ("" = the boss itself)
  float shieldLifeTime = 8;
  SoundClip shieldSummonSound;
  // ---- Stomp.
  std::string dangerZoneMark;  // child
  float delayBeforeStomp = 1, fireProjectileDelay = 0.8f;
  Name stompVfx;
  float degreeBetweenProjectiles = 20;
  bool randomStartDirection = true;
  float stompProjSpeed = 5, stompProjDamage = 0.5f, stompProjLifeTime = 6;
  SoundClip startStompSound, stompExplosionSound;
  float stompCameraShake_Strength = 0.4f, stompCameraShake_Duration = 0.3f;
  // ---- Child summon.
  Name childMarkSpawnerPrefab;  // a FireBossChildMarkSpawn template
  std::string fireShield;       // child carrying a FireShield
  int childCount = 8;
  float spawnChildDelay = 0.3f, childSpawnRadius = 4, callChildDelay = 10;
  std::string hitbox = "Hitbox";  // child: the boss's damage collider
  SoundClip summonChildSound, callChildSound;

  // ---- State.
  bool allowToChase = false;
  bool phaseTwo = false;
  const std::vector<AttackProperties>* currentPhase = nullptr;
  AttackType runningAttack = AttackType::DashAttack;
  bool attacking = false;  // an attack sequence (or the phase change) runs
  bool changingPhase = false;

  // Called by a fire child that reached the boss.
  void Heal(float amount);
  // Enables the agent and schedules the next attack choice.
  void ChasePlayer();
  // The attack choice: the entry of the current table a roll of `r` (0..100)
  // lands on, or -1 when r is beyond the table's total.
  int ChooseAttack(float r) const;
  void InvokeAttack();
  void AttackActivator(AttackType type);
  // Whether `c` is this boss's damage collider.
  bool IsHitbox(const Collider& c) const;
  LavaShield* lavaShield() const { return lavaShield_.get(); }

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 protected:
  void OnDeath() override;

 private:
  void PrewarmCopies();
  Sequence Attack(AttackType type);
  Sequence PhaseChange();
  Sequence Dash();
  Sequence FireRain();
  Sequence ShieldSummon();
  Sequence Stomp();
  Sequence ChildSummon();
  void StopChase();
  void Trigger(const char* name);
  void SetFlag(const char* name, bool on);
  void ShowDashAlert(Vec2 direction, float reach, bool on);
  void ShowStompMark(bool on);
  void SetHitbox(bool on);
  void ShowChild(const std::string& name, bool on);
  Vec2 AroundPlayer(float radius) const;
  GameObject* Anchor();
  Ref<Animator> animator_;
  Ref<LavaShield> lavaShield_;
  std::vector<Ref<FireChild>> children_;
  std::vector<FireChild*> found_;  // the children in the scene at the call
};

}  // namespace rf
