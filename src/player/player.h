#pragma once
// The character of a run: one per gameplay scene (template "Player").
//
// Reads the move and aim input (on-screen sticks, gamepad, keyboard W A S D,
// mouse), moves its body, aims the gun pivot by hand or at the nearest enemy,
// decides each frame whether the player wants to shoot, dashes, takes damage
// with a short invulnerability and a knock-back wave, heals, changes guns and
// dies. Owns every gun carried in the run and the run's current value of
// every player stat; others change stats only through the operations below.
//
// Object layout (the "Player" template): the root carries Player, its body
// and body collider (tag "Player"); children "WeaponHolder" (the gun pivot),
// "Hitbox" (tag "Player Hitbox", a trigger), "ItemCollector" (tag "Player
// Item Collector", a trigger) and "Sprite".
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"
#include "player/player_character.h"
#include "weapons/weapon_owner.h"

namespace rf {

class Weapon;
class Collider;
class Rigidbody;
class Animator;
class GameManager;
class EnemySpawner;
class ParticleEmitter;

class Player : public Component, public IPlayerCharacter, public IWeaponOwner {
  RF_COMPONENT(Player)
 public:
  // ---- Tuning values (content; these are the component's own defaults).
  float InitMaxHP = 3;
  float initHealingAmount = 0.5f;
  float initialRunSpeed = 3;
  float initialWalkSpeed = 2;
  float initialViewSize = 5;
  float joystickShootRange = 0.8f;
  float invulnerableTime = 2;
  float invulnerableAlpha = 0.5f;
  float initKnockbackWaveRadius = 3;
  float initMaxKnockbackWavePower = 200;
  float initialDashSpeed = 7;
  float initialDashTime = 4;
  float initialDashChargeDuration = 4;
  float initialDashChargeSpeedMultyPlier = 1;
  float initialPlayerSizeScale = 1;
  float initialItemDropsMultyplier = 1;
  float initialCrystalDropsRateMultyplier = 1;
  int initialAditionalCrystalDrops = 0;
  float initialItemDurabilityMultyplier = 1;
  std::string healingVFX;  // template of the heal effect ("" = none)

  // ---- Run state.
  float currentRunSpeed = 0, currentWalkSpeed = 0;
  float currentDashSpeed = 0, currentDashTime = 0;
  float currentDashChargeDuration = 0, currentDashChargeSpeedMultyPlier = 0;
  float currentViewSize = 0, currentPlayerSizeScale = 0;
  float currentItemDropsMultyplier = 0, currentCrystalDropsRateMultyplier = 0;
  int currentAditionalCrystalDrops = 0;
  float currentItemDurabilityMultyplier = 0;
  float currentMaxHP = 0, hp = 0;
  float currentHealingAmount = 0;
  float initialMoveParticleEmitRate = 0;
  Vec2 moveVelocity;  // the walk the last frame's hands asked for, in units a second
  float currentAngle = 0;
  Weapon* weapon = nullptr;          // the current gun
  std::vector<Weapon*> weapons;      // every carried gun, in catalogue order
  std::vector<Collider*> colliders;  // body and hitbox, off while invulnerable
  bool Shoot = false;
  bool RightLook = true;
  bool autoAim = false;
  bool NormalInvulnerable = false;
  bool justHPInvulnerable = false;  // written by the shield
  bool dashing = false, dashCharged = true;
  bool stopPlayer = false;
  bool isMoveJoystickIdle = false;
  Vec2 autoAimDirection;
  float autoFireSearchRange = 10;
  Ref<GameObject> nearestEnemy;
  bool dead = false;  // the death sequence ran

  // Content references, found at start.
  Ref<GameObject> weaponHolder;  // the gun pivot
  Collider* bodyCollider = nullptr;
  Collider* hitboxCollider = nullptr;

  // ---- Events (listeners are called in the order they were added).
  Event<> OnStartDashEvent;
  Event<> OnDashCompleteEvent;
  Event<> OnWeaponChangeEvent;
  Event<> OnPlayerIdleEvent;
  Event<> OnPlayerMoveEvent;
  Event<> OnPlayerGetHit;  // every GetDamage, before the invulnerability test
  Event<> OnPlayerHpDecrease;
  Event<> OnEnterCriticalEvent;  // health 1 or less after a damaging hit
  Event<> OnExitCriticalEvent;   // health above 1 after a heal
  Event<float> OnChangeShootingAngle;
  Event<bool> OnCheckShootPermissions;
  Event<> OnPlayerDeath;
  Event<> OnGetHealingItem;
  Event<> reloadButton;  // the reload button's click (the Reload key, the HUD button)
  Event<> dashButton;    // the dash button's click (besides the Space key)

  // ---- Queries.
  float GetMaxHealth() const { return currentMaxHP; }
  float GetHealth() const { return hp; }
  Weapon* GetCurrentWeapon() const override { return weapon; }
  bool IsShooting() const override { return Shoot; }
  std::vector<Weapon*> GetAllWeapons() const { return weapons; }
  bool GetStopBoolean() const override { return stopPlayer; }
  float GetHealingAmount() const override { return currentHealingAmount; }
  float GetItemDropsMultyPlier() const { return currentItemDropsMultyplier; }
  float GetCrystalDropsMultyPlier() const { return currentCrystalDropsRateMultyplier; }
  int GetAdditionalCrystalCount() const { return currentAditionalCrystalDrops; }
  float GetItemDurabilityMultyPlier() const override { return currentItemDurabilityMultyplier; }
  // The reload button: raised when it is pressed (every carried gun listens).
  Event<>& GetReloadButton() override { return reloadButton; }

  // ---- Commands.
  void GetDamage(float damage) override;
  // True at a stage's end (freeze, invulnerable), false when the next starts.
  void StopPlayer(bool stop) override;
  GameObject& PlayerObject() override { return gameObject(); }
  DropFactors GetDropFactors() const override {
    return {currentItemDropsMultyplier, currentCrystalDropsRateMultyplier, currentAditionalCrystalDrops};
  }
  void PlayerDeath();
  // Bound as the operation "EndOfDeathAnime" (the death animation's end).
  void EndOfDeathAnime();
  void KnockBackWave(float radius, float power);
  void OnAfterDamageEffect();
  void InvulnerableActivator(float seconds);
  void GetHealingItem(float healAmount) override;
  void HealPlayer(float healAmount);
  // Moves the maximum by `delta` (never below 1); a rise raises health with it.
  void ChangePlayerMaxHP(float delta);
  // Gun change to the carried gun with this WeaponID at `level` (the level
  // a gun holder fixed when it was set up): a running reload completes now,
  // the change itself follows 0.2 s later.
  void WeaponChangeActivator(const std::string& weaponId, int level);
  void SetAimingMod();
  void SetAutoFireSearchRadius();
  void SetHPInvulnerable(bool active) { justHPInvulnerable = active; }
  void SetMoveSpeed(float walkSpeed, float runSpeed);
  void OnDashButtonClick();

  // Stat operations: add p % of the stat's initial value to its current value.
  void ChangeRunSpeed(float p);
  void ChangeWalkSpeed(float p);
  void ChangeDashDistance(float p);
  void ChangeDashChargeDuration(float p);
  void ChangeDashChargeSpeedMultyPlier(float p);
  void ChangeViewSize(float p);
  void ChangePlayerSizeScale(float p);
  void ChangeItemDropMultyplier(float p);
  void ChangeCrystalDropMultyplier(float p);
  void ChangeItemDurability(float p);
  void ChangeAdditionalCrystalDropNumber(int n);

  // ---- Lifecycle.
  Player();
  ~Player() override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // Moves the body by this fixed step's share of the frame's walk or dash,
  // so the distance per second of game time is the same at any frame rate.
  void FixedUpdate() override;
  void HashState(StateHasher& h) const override;

  // Invulnerable look (every sprite white at invulnerableAlpha; off gives each
  // its own colour back) and colliders on or off (off does nothing while stopped).
  void SetInvulnerableCondition(bool on);

  struct Impl;

 private:
  void ReadHands();
  void Movement(float speed, float animationSpeed);
  void MoveBody(Vec2 delta);
  void SetWalkFlag(bool on);
  void ManualAim(Vec2 aim);
  void AutoAim();
  void TurnGunPivot(float angle);
  void ShootDecision();
  void Face();
  Sequence DashSequence();
  Sequence DashChargeSequence();
  Sequence InvulnerableSequence(float seconds);
  Sequence WeaponChangeSequence(std::string id, int level);

  std::unique_ptr<Impl> impl_;  // collaborators, sounds and sequence state
  bool deathAnimeEnded_ = false;
  std::vector<Collider*> aimCandidates_;  // AutoAim's query, kept between frames
};

}  // namespace rf
