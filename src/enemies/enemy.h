#pragma once
// The enemy core: what every enemy shares. Hit points scaled at spawn,
// chasing with the navigation agent, facing the player, an idle scale
// pulse, typed damage with resistances, burning, frost and weakness,
// knock-back and pull, a hit flash, floating damage numbers, contact damage
// to the player, death with its drops, score and kill count, registration
// in the run's enemy list, and the retreat at the end of a stage.
//
// The plain enemy template uses Enemy itself: it chases the player every
// frame. Enemy types derive from it and call Init and OnUpdate from their
// own steps.
//
// Object layout of an enemy template: the root carries the Enemy, a
// Rigidbody, a NavAgent and a solid CircleCollider (crowd body); a child
// "Hitbox" carries a trigger collider tagged "Enemy Hitbox" (weapons find the
// enemy through it, and its contact with "Player Hitbox" hurts the player).
#include <span>
#include <string>
#include <string_view>

#include "common/damageable.h"
#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/name.h"
#include "platform/vec2.h"
#include "weapons/enemy_targets.h"

namespace rf {

class IEnemyRun;
class DropPools;
class NavAgent;
class Rigidbody;
class Collider;
class SpriteRenderer;

class Enemy : public DamageableBase, public IPullable {
  RF_COMPONENT(Enemy)
 public:
  using DamageType = rf::DamageType;

  // ---- Tuning values (content per template; these are the defaults).
  float moveSpeed = 2.5f;
  float initHP = 10;
  float collisionDamage = 1;
  float knockbackResistance = 30;
  float pullForceResistance = 30;
  float normalDamageResistance = 0;
  float fireDamageResistance = 0;
  float explosiveDamageResistance = 0;
  bool frostEffectResistance = false;
  float initialDamageTakenMultiplier = 1;
  Name deathParticle;  // template ("" = none)
  Color hitColor{1, 0.35f, 0.35f, 1};
  Color frostColor{0.55f, 0.8f, 1, 1};
  float hitTime = 0.05f;
  Vec2 targetScale{1, 1};
  float scaleChangeSpeed = 2;
  float enemyFallBackSpeed = 2;

  // ---- Run-time state. It sits amid the tuning values, next to those the
  // frame's passes and every hit read (the ones above): a crowd's enemies
  // lie all over the heap, and a hit then reads a few cache lines of each,
  // not a dozen.
  Ref<GameObject> player;
  Ref<IEnemyRun> gameManager;
  Ref<DropPools> poolManager;
  NavAgent* agent = nullptr;
  Rigidbody* rb = nullptr;
  Ref<SpriteRenderer> spriteRenderer;  // first sprite on the enemy or its children
  Color spriteRestColor{1, 1, 1, 1};   // the sprite's own colour, shown while the tint is white
  float hp = 0, currentMaxHp = 0;
  bool dead = false;
  bool invulnerable = false;
  bool StopNavmMesh = false;
  bool dontAllowChangeFacing = false;
  bool facingLeft = false;  // the body's x scale is mirrored, children included
  Vec2 initBodyScale{1, 1};
  Color currentBaseColor{1, 1, 1, 1};
  Color spriteColor{1, 1, 1, 1};  // the tint now: white shows the sprite's own colour, any other replaces it
  float currentDamageTakenMultiplier = 1;
  float currentCrystalDropChance = 0, currentWeaponDropChance = 0, currentMemoricallDropChance = 0,
        currentHealingItemDropChance = 0;
  int currentCrystalNumberCanDrop = 0;
  float globalItemDropsMultyolier = 1, globalCrystalDropsMultyplier = 1;
  Ref<GameObject> xpParent;
  Ref<GameObject> damageCounterParent;  // the space damage numbers live in
  Ref<GameObject> damageIndecatorSpawnPos;
  bool burning = false, frozen = false, weakened = false;  // status shown by the three markers
 private:
  Vec2 fallBackVelocity_;  // the retreat's velocity while it runs, else zero
  Deadline hitFlashEnd_;   // the flash's end, moved by each hit; cleared once the flash is over
 public:
  // ---- Tuning values read only now and then (content per template).
  std::string fireParticle, frostParticle, weaknessIcon;  // child object names ("" = none)
  int score = 10;
  float dropOffset = 0.2f;
  float xpSpawnRate = 100;
  float normalXpNumber = 5;
  float xpObjectScaleMultiplier = 1;
  float initCrystalDropChance = 5;
  int initCrystalNumberCanDrop = 1;
  float initWeaponDropChance = 2;
  Name weaponHolder;  // template ("" = none)
  float initHealingItemDropChance = 2;
  Name healingItemPrefab;  // template ("" = none)
  float initMemoricallDropChance = 1;
  Name MemoricallHolder;  // template ("" = none)
  SoundClip deathSound;

  // ---- Operations.
  // Finds the collaborators and resets the per-life state (see the type's docs).
  void Init();
  virtual void InitializeHP(float HPMultyPlier);
  void SetNavMeshTarget(Vec2 target);
  virtual void OnUpdate();
  virtual void SetEnemySpriteDirection();
  void GetDamage(float dmg, DamageType damageType = DamageType::normal) override;
  void GetKnockBack(float knockBackPower, Vec2 knockBackDirection) override;
  void GetFireDamage(float dps, float duration) override;
  void GetFrostEffect(float SlowEffectPercent, float duration) override;
  void PullEnemy(float PullPower, Vec2 PullDirection) override;
  GameObject& PulledObject() override { return gameObject(); }
  void GetWeaknessEffect(float damagePercent, float effectDuration);
  void EnemyGoOut();
  void normallDestroyEnemy();
  void CheckEnemyHP();
  Vec2 DropPosChoose();
  // Moves the enemy to `to` at once (a teleport): its path agent, body and
  // object, with its speed dropped.
  void PlaceAt(Vec2 to);

  // Frost slows compute from moveSpeed; the agent's current speed.
  float CurrentAgentSpeed() const;

  // Kills per enemy type (the component's type name, as "GhostEnemy") over
  // the whole process, counted at each death the run counts as a kill. A
  // fixed table of the types in the order of their first kill, so a death
  // allocates nothing.
  struct TypeKills {
    std::string_view type;
    long long kills = 0;
  };
  static std::span<const TypeKills> KillsByType();

  // ---- Lifecycle.
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Moves a retreating enemy by one fixed step of its retreat.
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 protected:
  virtual void OnDeath();
  // Contact with a collider tagged "Player Hitbox": the player takes collisionDamage.
  virtual void OnPlayerContact(Collider& playerHitbox);
  void PlaySFX(const SoundClip& sound);
  void SetSpriteColor(Color c);
  // `scale` with its x turned to the side the enemy faces.
  Vec2 Faced(Vec2 scale) const;
  void ShowMarker(const std::string& childName, bool on);

 private:
  void StartHitFlash();
  Sequence HitFlash();
  Sequence Burning(float dps, float duration);
  Sequence Frost(float slowEffectPercent, float duration);
  Sequence Weakness(float effectDuration);
  Sequence FallBack();
  long long lastContactFrame_ = -1;
  uint64_t lastContactId_ = 0;
};

// For CheckParts: notes in `problems` that the tuning field `field` of `c`
// names a child (a path of names from c's object) the object lacks. An
// empty name asks for no child.
void NeedChild(const Component& c, std::string_view field, const std::string& child,
               std::vector<std::string>& problems);

}  // namespace rf
