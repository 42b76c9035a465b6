#include "enemies/enemy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/tags.h"
#include "enemies/enemy_run.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/log.h"
#include "platform/nav_agent.h"
#include "platform/numbers.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"
#include "weapons/crystal_item.h"
#include "weapons/damage_counter.h"
#include "weapons/drop_pools.h"
#include "weapons/xp_item.h"

namespace rf {

void NeedChild(const Component& c, std::string_view field, const std::string& child,
               std::vector<std::string>& problems) {
  if (child.empty() || c.gameObject().Find(child)) return;
  problems.push_back(std::string(c.TypeName()) + "." + std::string(field) + ": no child named \"" + child + "\"");
}
namespace {
constexpr Color kWhite{1, 1, 1, 1};
// Frame times are floats: sixty frames of 1/60 s add up to a hair more or
// less than 1 s. Timers compare with this tolerance, so a tick timer that has
// run down exactly to 0 is not yet "below 0" and a duration that has run out
// exactly is over, as with exact arithmetic.
constexpr float kTimeEpsilon = 1e-5f;

// Every enemy with the same pulse speed pulses in step: the sine is worked
// out once a frame per speed, not once per enemy. A mixed stage updates its
// types side by side, so the memo keeps the last few phases asked, one per
// speed. It is of a pure function (the same phase gives the same answer in
// any scene or engine), so keeping it process-wide carries no state from
// one run to the next.
float PulseAt(float phase) {
  struct Memo {
    float phase = std::numeric_limits<float>::quiet_NaN(), pulse = 0;
  };
  static std::array<Memo, 16> memo;
  static size_t next = 0;
  for (const Memo& m : memo)
    if (m.phase == phase) return m.pulse;
  Memo& m = memo[next];
  next = (next + 1) % memo.size();
  m.phase = phase;
  m.pulse = std::min(std::fabs(exact::Sin(phase)), 1.0f);
  return m.pulse;
}

// Damage to two decimals. A whole amount (most hits) comes back from the
// rounding unchanged, so it skips the decimal work.
float RoundDamage(float dmg) { return dmg == std::trunc(dmg) ? dmg : RoundHalfEven(dmg, 2); }
}  // namespace

// ---- Tuning.

void Enemy::Tune(Tuner& t) {
  t("moveSpeed", moveSpeed, Range{0, 1000})("initHP", initHP, Range{0, 1e6})(
      "collisionDamage", collisionDamage, Range{0, 1e6})("knockbackResistance", knockbackResistance, Range{-1000, 100})(
      "pullForceResistance", pullForceResistance, Range{-1000, 100})("normalDamageResistance", normalDamageResistance,
                                                                     Range{-1000, 100})(
      "fireDamageResistance", fireDamageResistance, Range{-1000, 100})("explosiveDamageResistance",
                                                                       explosiveDamageResistance, Range{-1000, 100})(
      "frostEffectResistance", frostEffectResistance)("initialDamageTakenMultiplier", initialDamageTakenMultiplier,
                                                      Range{0, 1000})("deathParticle", deathParticle)(
      "hitColor", hitColor)("frostColor", frostColor)("hitTime", hitTime, Range{0, 60})(
      "targetScale", targetScale, Range{0, 100})("scaleChangeSpeed", scaleChangeSpeed, Range{0, 1000})(
      "enemyFallBackSpeed", enemyFallBackSpeed, Range{0, 1000})("fireParticle", fireParticle)(
      "frostParticle", frostParticle)("weaknessIcon", weaknessIcon)("score", score, Range{0, 1e6})(
      "dropOffset", dropOffset, Range{0, 100})("xpSpawnRate", xpSpawnRate, Range{-100, 100})(
      "normalXpNumber", normalXpNumber, Range{0, 1e6})("xpObjectScaleMultiplier", xpObjectScaleMultiplier,
                                                       Range{0, 100})("initCrystalDropChance", initCrystalDropChance,
                                                                      Range{0, 100})(
      "initCrystalNumberCanDrop", initCrystalNumberCanDrop, Range{0, 100})("initWeaponDropChance", initWeaponDropChance,
                                                                           Range{0, 100})("weaponHolder", weaponHolder)(
      "initHealingItemDropChance", initHealingItemDropChance, Range{0, 100})("healingItemPrefab", healingItemPrefab)(
      "initMemoricallDropChance", initMemoricallDropChance, Range{0, 100})("MemoricallHolder", MemoricallHolder)(
      "deathSound", deathSound);
}

// ---- Lifecycle.

void Enemy::Awake() {
  BindOperation("LateStart", [this] {
    if (gameManager && !dead && !gameObject().destroying()) gameManager->AddEnemies(this);
  });
  // Deaths come in bursts (a blast, a piercing shot through a line): the
  // first of a kind readies copies of its death effect for a burst of them,
  // so the frame of a burst makes none.
  constexpr int kDeathEffectsReady = 16;
  if (!deathParticle.empty() && Templates::Exists(deathParticle))
    CopyPoolsOf(scene()).Prewarm(deathParticle, kDeathEffectsReady);
}

// The plain enemy initialises when it is created or enabled.
void Enemy::OnEnable() { Init(); }

void Enemy::Init() {
  Scene& s = scene();
  player = PlayerLink::FindPlayer(s);
  gameManager = RefTo(s.FindObjectOfType<IEnemyRun>(true));
  poolManager = RefTo(s.FindObjectOfType<DropPools>(true));
  agent = GetComponent<NavAgent>();
  rb = GetComponent<Rigidbody>();
  if (!spriteRenderer)
    if ((spriteRenderer = GetComponentInChildren<SpriteRenderer>(true))) spriteRestColor = spriteRenderer->color;
  if (gameManager) {
    damageCounterParent = gameManager->GetEnemyParent();
    xpParent = gameManager->GetObjectsParent();
  }
  currentCrystalDropChance = initCrystalDropChance;
  currentWeaponDropChance = initWeaponDropChance;
  currentMemoricallDropChance = initMemoricallDropChance;
  currentHealingItemDropChance = initHealingItemDropChance;
  currentCrystalNumberCanDrop = initCrystalNumberCanDrop;
  currentDamageTakenMultiplier = initialDamageTakenMultiplier;
  invulnerable = false;
  damageIndecatorSpawnPos = &gameObject();
  currentBaseColor = kWhite;
  SetSpriteColor(kWhite);
  initBodyScale = gameObject().localScale();
  initBodyScale.x = std::fabs(initBodyScale.x);  // the rest scale faces right
  dead = false;
  fallBackVelocity_ = {};
  if (agent) agent->speed = moveSpeed;
  ShowMarker(fireParticle, false);
  ShowMarker(frostParticle, false);
  ShowMarker(weaknessIcon, false);
  Invoke("LateStart", 0.1f);
}

void Enemy::InitializeHP(float HPMultyPlier) { currentMaxHp = hp = initHP * HPMultyPlier; }

void Enemy::Update() {
  if (dead) return;
  if (GameObject* p = player.get()) SetNavMeshTarget(p->position());
  OnUpdate();
}

void Enemy::OnDestroy() {
  if (gameManager) gameManager->RemoveEnemies(this);
}

// ---- Movement and looks.

void Enemy::SetNavMeshTarget(Vec2 target) {
  if (StopNavmMesh || !agent || !agent->isActiveAndEnabled()) return;
  agent->SetDestination(target);
}

float Enemy::CurrentAgentSpeed() const { return agent ? agent->speed : 0; }

void Enemy::OnUpdate() {
  SetEnemySpriteDirection();
  float k = PulseAt(static_cast<float>(Time::time()) * scaleChangeSpeed);
  gameObject().SetLocalScale(Faced(initBodyScale + (targetScale - initBodyScale) * k));
}

// Facing left mirrors the whole body about its vertical axis: the sprite and
// every child (fire points, charge balls, markers) go to the other side. The
// colliders take the size of a mirrored scale as it is, and the sprite's tint
// is untouched, so hits, flashes and bodies work the same either way.
Vec2 Enemy::Faced(Vec2 scale) const {
  float x = std::fabs(scale.x);
  return {facingLeft ? -x : x, scale.y};
}

void Enemy::SetEnemySpriteDirection() {
  if (dontAllowChangeFacing) return;
  GameObject* p = player.get();
  if (!p) return;
  float x = gameObject().position().x, px = p->position().x;
  if (x < px)
    facingLeft = false;
  else if (x > px)
    facingLeft = true;
  gameObject().SetLocalScale(Faced(gameObject().localScale()));
}

void Enemy::SetSpriteColor(Color c) {
  spriteColor = c;
  if (SpriteRenderer* r = spriteRenderer.get()) r->color = c == kWhite ? spriteRestColor : c;
}

void Enemy::ShowMarker(const std::string& childName, bool on) {
  if (childName.empty()) return;
  if (GameObject* o = gameObject().Find(childName)) o->SetActive(on);
}

void Enemy::PlaySFX(const SoundClip& sound) { PlaySoundClip(sound); }

// ---- Damage intake.

void Enemy::GetDamage(float dmg, DamageType damageType) {
  if (invulnerable) return;
  spriteRenderer.Prefetch(&SpriteRenderer::color);  // for the flash at the end
  float resistance = damageType == DamageType::Fire        ? fireDamageResistance
                     : damageType == DamageType::explosive ? explosiveDamageResistance
                                                           : normalDamageResistance;
  dmg *= 1 - resistance / 100;
  dmg *= currentDamageTakenMultiplier;
  float dealt = RoundDamage(dmg);
  // A resistance above 100 (or a negative factor) never heals.
  if (!(dealt > 0)) dealt = 0;
  hp -= dealt;
  if (DamageCounter* numbers = poolManager ? poolManager->damageNumbers.get() : nullptr;
      numbers && numbers->showing()) {
    // The enemy's own object (the usual place) needs no look at its handle.
    GameObject* at = damageIndecatorSpawnPos.raw() == &gameObject() ? &gameObject() : damageIndecatorSpawnPos.get();
    numbers->Show(at ? at->position() : gameObject().position(), dealt, damageCounterParent.get());
  }
  if (hp <= 0 && !dead) OnDeath();
  StartHitFlash();
}

// Each hit tints the sprite and moves the flash's end to hitTime from now:
// the same as stopping the flash and starting it anew. One sequence per
// enemy serves all its flashes; it is started again only after something
// stopped it (the enemy was deactivated).
void Enemy::StartHitFlash() {
  hitFlashEnd_.Restart(hitTime);
  SetSpriteColor(hitColor);
  if (!hitFlashEnd_.waiting()) StartSequence("HitFlash", HitFlash());
}

Sequence Enemy::HitFlash() {
  for (;;) {
    co_await hitFlashEnd_.Wait();
    SetSpriteColor(currentBaseColor);
    hitFlashEnd_.Clear();  // until the next hit
  }
}

void Enemy::CheckEnemyHP() {
  if (hp <= 0 && !dead) OnDeath();
}

void Enemy::GetFireDamage(float dps, float duration) { StartSequence("Burning", Burning(dps, duration)); }

Sequence Enemy::Burning(float dps, float duration) {
  if (fireDamageResistance >= 100) {
    burning = false;
    ShowMarker(fireParticle, false);
    co_return;
  }
  float remaining = duration;
  float tick = 0.5f;
  burning = true;
  ShowMarker(fireParticle, true);
  for (;;) {
    if (remaining <= kTimeEpsilon) {
      burning = false;
      ShowMarker(fireParticle, false);
      co_return;
    }
    if (tick < -kTimeEpsilon) {
      GetDamage(dps * 0.5f, DamageType::Fire);
      tick = 0.5f;
    }
    float dt = Time::deltaTime();
    tick -= dt;
    remaining -= dt;
    co_await NextFrame();
  }
}

void Enemy::GetFrostEffect(float SlowEffectPercent, float duration) {
  StartSequence("Frost", Frost(SlowEffectPercent, duration));
}

Sequence Enemy::Frost(float slowEffectPercent, float duration) {
  if (frostEffectResistance) {
    currentBaseColor = kWhite;
    SetSpriteColor(kWhite);
    co_return;
  }
  currentBaseColor = frostColor;
  SetSpriteColor(frostColor);
  float remembered = moveSpeed;
  if (agent) agent->speed = (100 - slowEffectPercent) / 100 * moveSpeed;
  frozen = true;
  ShowMarker(frostParticle, true);
  co_await WaitSeconds{duration};
  ShowMarker(frostParticle, false);
  frozen = false;
  if (agent) agent->speed = remembered;
  SetSpriteColor(kWhite);
  currentBaseColor = kWhite;
}

void Enemy::GetWeaknessEffect(float damagePercent, float effectDuration) {
  currentDamageTakenMultiplier = initialDamageTakenMultiplier * (1 + damagePercent / 100);
  StartSequence("Weakness", Weakness(effectDuration));
}

Sequence Enemy::Weakness(float effectDuration) {
  weakened = true;
  ShowMarker(weaknessIcon, true);
  co_await WaitSeconds{effectDuration};
  currentDamageTakenMultiplier = initialDamageTakenMultiplier;
  weakened = false;
  ShowMarker(weaknessIcon, false);
}

void Enemy::GetKnockBack(float knockBackPower, Vec2 knockBackDirection) {
  if (invulnerable || hp <= 0 || !rb) return;
  rb->AddForce(knockBackDirection * knockBackPower * (100 - knockbackResistance) / 100);
}

void Enemy::PullEnemy(float PullPower, Vec2 PullDirection) {
  if (hp <= 0 || !rb) return;
  rb->AddForce(PullDirection * PullPower * (100 - pullForceResistance) / 100);
}

// ---- Contact with the player.

void Enemy::OnTriggerEnter(Collider& other) {
  if (dead || !other.CompareTag(tags::kPlayerHitbox)) return;
  // The body and the hitbox may both touch the same player hitbox in one
  // step; that is one contact.
  long long frame = Time::frameCount();
  if (lastContactFrame_ == frame && lastContactId_ == other.id()) return;
  lastContactFrame_ = frame;
  lastContactId_ = other.id();
  OnPlayerContact(other);
}

void Enemy::OnPlayerContact(Collider& playerHitbox) {
  PlayerLink::DamagePlayer(playerHitbox.gameObject().parent(), collisionDamage);
}

// ---- Death.

namespace {
// Room for every enemy type there is; a type beyond it goes uncounted.
constexpr std::size_t kKillTypes = 64;
std::array<Enemy::TypeKills, kKillTypes> killTable;
std::size_t killTypes = 0;

void CountKill(std::string_view type) {
  for (std::size_t i = 0; i < killTypes; ++i)
    if (killTable[i].type == type) {
      ++killTable[i].kills;
      return;
    }
  if (killTypes < kKillTypes) killTable[killTypes++] = {type, 1};
}
}  // namespace

std::span<const Enemy::TypeKills> Enemy::KillsByType() { return {killTable.data(), killTypes}; }

Vec2 Enemy::DropPosChoose() {
  Vec2 p = gameObject().position();
  float x = Random::Range(-dropOffset, dropOffset);
  float y = Random::Range(-dropOffset, dropOffset);
  return p + Vec2{x, y};
}

void Enemy::PlaceAt(Vec2 to) {
  if (agent && agent->isActiveAndEnabled())
    agent->Warp(to);
  else if (rb)
    rb->SetPosition(to);
  gameObject().SetPosition(to);
  if (rb) rb->SetVelocity({});
}

void Enemy::OnDeath() {
  dead = true;
  DropFactors f = PlayerLink::GetDropFactors(player.get());
  globalItemDropsMultyolier = f.itemDrops;
  globalCrystalDropsMultyplier = f.crystalDrops;
  currentCrystalNumberCanDrop = initCrystalNumberCanDrop + f.additionalCrystals;
  if (gameManager) {
    gameManager->OnEnemyKilled();
    CountKill(TypeName());
  }
  DropPools* pools = poolManager.get();
  auto place = [this](GameObject& o) {
    o.SetPosition(DropPosChoose());
    o.SetRotation(0);
    o.SetParent(xpParent.get(), true);
  };
  // Experience: the rate against a roll of 0..99, "at least" (a rate of 0 still drops on 0).
  if (xpSpawnRate >= Random::Range(0, 100) && pools)
    if (XpItem* xp = pools->XpPool.Get()) {
      place(xp->gameObject());
      xp->SetXpAmount(normalXpNumber);
      xp->SetScale(xpObjectScaleMultiplier);
    }
  for (int i = 0; i < currentCrystalNumberCanDrop; ++i)
    if (currentCrystalDropChance * globalCrystalDropsMultyplier > Random::Range(0, 100) && pools)
      if (CrystalItem* crystal = pools->CrystalPool.Get()) place(crystal->gameObject());
  auto dropTemplate = [this](float chance, const std::string& prefab) {
    if (chance * globalItemDropsMultyolier > Random::Range(0, 100) && !prefab.empty())
      Templates::Instantiate(prefab, DropPosChoose(), 0, nullptr, &scene());
  };
  dropTemplate(currentWeaponDropChance, weaponHolder);
  dropTemplate(currentMemoricallDropChance, MemoricallHolder);
  dropTemplate(currentHealingItemDropChance, healingItemPrefab);
  PlaySFX(deathSound);
  if (!deathParticle.empty()) CopyPoolsOf(scene()).Take(deathParticle, gameObject().position());
  if (gameManager) {
    gameManager->AddScore(score);
    gameManager->RemoveEnemies(this);
  }
  Destroy(&gameObject());
}

// ---- Leaving the arena.

void Enemy::normallDestroyEnemy() {
  if (gameManager) gameManager->RemoveEnemies(this);
  Destroy(&gameObject());
}

void Enemy::EnemyGoOut() {
  if (dead || gameObject().destroying()) return;
  StartSequence("FallBack", FallBack());
}

// Straight away from where the player stands now, until 15 units from the
// player. The steps are taken in FixedUpdate, so the retreat covers the same
// ground per second of game time at any frame rate; this routine watches
// the distance once a frame.
Sequence Enemy::FallBack() {
  StopNavmMesh = true;
  if (agent) agent->SetEnabled(false);
  GameObject* p = player.get();
  Vec2 direction = p ? (gameObject().position() - p->position()).Normalized() : Vec2{};
  fallBackVelocity_ = direction * enemyFallBackSpeed;
  for (;;) {
    if (gameObject().destroying()) co_return;
    p = player.get();
    if (!p || Distance(gameObject().position(), p->position()) > 15) {
      normallDestroyEnemy();
      co_return;
    }
    co_await NextFrame();
  }
}

void Enemy::FixedUpdate() {
  if (fallBackVelocity_.x == 0 && fallBackVelocity_.y == 0) return;
  if (dead || !IsSequenceRunning("FallBack")) {  // the retreat was stopped
    fallBackVelocity_ = {};
    return;
  }
  Vec2 at = rb ? rb->position() : gameObject().position();
  Vec2 next = at + fallBackVelocity_ * Time::fixedDeltaTime();
  if (rb)
    rb->MovePosition(next);
  else
    gameObject().SetPosition(next);
}

void Enemy::HashState(StateHasher& h) const {
  h.Add(hp);
  h.Add(dead);
  h.Add(gameObject().position());
}

}  // namespace rf
