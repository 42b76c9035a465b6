/*
 * Runs the shield as a cycle of raised, broken and recharging. The player's hit event breaks it,
 * and breaking it schedules the operation that raises it again. While raised it keeps the player's
 * health invulnerable and, if bought, applies a buff that is taken back on breaking. Start must
 * collect the player and the guns before the first raise, since raising acts on both.
 */
#include "player/shield_manager.h"

#include "common/damageable.h"
#include "common/tags.h"
#include "platform/hash.h"
#include "platform/physics.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/power_template.h"
#include "weapons/weapon.h"

namespace rf {

void ShieldManager::Tune(Tuner& t) {
  t("shieldVfx", shieldVfx)("shieldActivateSound", shieldActivateSound)("shieldDeactivateSound", shieldDeactivateSound)(
      "shieldBlastSfx", shieldBlastSfx)("shieldBlastVfx", shieldBlastVfx)("shieldBlastRadius", shieldBlastRadius,
                                                                          Range{0, 1000});
  t("shieldBlastFreezeEffectPercent", shieldBlastFreezeEffectPercent, Range{0, 100})(
      "shieldBlastFreezeEffectDuration", shieldBlastFreezeEffectDuration, Range{0, 3600})(
      "shieldBlastInitDamage", shieldBlastInitDamage, Range{0, 1e6})(
      "shieldBlastDamageIncreasePerLevelPercent", shieldBlastDamageIncreasePerLevelPercent, Range{-100, 1000});
  t("shieldBuffMoveSpeedPercent", shieldBuffMoveSpeedPercent, Range{-100, 1000})(
      "shieldBuffDamagePercent", shieldBuffDamagePercent, Range{-100, 1000})(
      "shieldBuffMissDegreePercent", shieldBuffMissDegreePercent, Range{-100, 1000})(
      "shieldBuffRecoilPercent", shieldBuffRecoilPercent, Range{-100, 1000})("initGenerateShieldTime",
                                                                             initGenerateShieldTime, Range{0, 3600});
}

void ShieldManager::Awake() {
  BindOperation("ShieldActivate", [this] { ShieldActivate(); });
}

// Copies the initial recharge time, so Setup counts only when called before this and ChargeUpgrade
// lasts only when called after it.
void ShieldManager::Start() {
  player = GetComponentInParent<Player>();
  levelManager = GetComponentInParent<PlayerLevelManager>();
  weapons.clear();
  if (Player* p = player.get()) {
    for (Weapon* gun : p->GetAllWeapons()) weapons.emplace_back(gun);
    p->OnPlayerGetHit.Add(this, [this] { ShieldDeactivate(); });
  }
  currectGenerateShieldTime = initGenerateShieldTime;
  ShieldActivate();
}

void ShieldManager::ShowVfx(bool on) {
  if (shieldVfx.empty()) return;
  if (GameObject* vfx = gameObject().Find(shieldVfx)) vfx->SetActive(on);
}

void ShieldManager::ShieldActivate() {
  shieldActive = true;
  ShowVfx(true);
  if (Player* p = player.get()) p->justHPInvulnerable = true;
  PlaySoundClip(shieldActivateSound);
  if (shieldBuff) SetBuffEffect(true);
}

// The test at the top lets one hit through per raise; without it, hits during the recharge would
// each fire the blast again and schedule another raise.
void ShieldManager::ShieldDeactivate() {
  if (!shieldActive) return;
  shieldActive = false;
  ShowVfx(false);
  if (Player* p = player.get()) {
    p->justHPInvulnerable = false;
    p->OnAfterDamageEffect();
  }
  if (shieldBlast)
    OnShieldBlast();
  else
    PlaySoundClip(shieldDeactivateSound);
  if (shieldBuff) SetBuffEffect(false);
  // The recharge time is read at the break, so an upgrade bought while recharging shortens or
  // lengthens the next recharge, not this one.
  Invoke("ShieldActivate", currectGenerateShieldTime);
}

void ShieldManager::ShieldBuffUpgrade() {
  shieldBuff = true;
  // A raised shield gets the buff at once; otherwise the next ShieldActivate applies it.
  if (shieldActive) SetBuffEffect(true);
}

void ShieldManager::SetBuffEffect(bool active) {
  // The buff is in force at most once: raising an already buffed shield, or
  // breaking an unbuffed one, changes nothing.
  if (active == buffApplied_) return;
  buffApplied_ = active;
  // Breaking sends the same percentages with the opposite sign: damage gets +20 and later -20,
  // recoil -20 and later +20. The percentages must therefore stay the same while the buff is on.
  float s = active ? 1.0f : -1.0f;
  if (Player* p = player.get()) {
    p->ChangeRunSpeed(s * shieldBuffMoveSpeedPercent);
    p->ChangeWalkSpeed(s * shieldBuffMoveSpeedPercent);
  }
  for (auto& w : weapons)
    if (Weapon* gun = w.get()) {
      gun->ChangeDamage(s * shieldBuffDamagePercent);
      gun->ChangeNormalMissDegree(s * shieldBuffMissDegreePercent);
      gun->ChangeRecoil(s * shieldBuffRecoilPercent);
    }
}

// Grows linearly with the level: with the defaults, level 4 gives 5 * (1 + 0.05 * 4) = 6. Without
// a level manager the level counts as 0 and the base damage remains.
float ShieldManager::BlastDamage() const {
  int level = 0;
  if (PlayerLevelManager* lm = levelManager.get()) level = lm->currentLevel;
  return shieldBlastInitDamage * (1 + shieldBlastDamageIncreasePerLevelPercent / 100.0f * static_cast<float>(level));
}

void ShieldManager::OnShieldBlast() {
  float damage = BlastDamage();
  Vec2 playerPos = player ? player->gameObject().position() : gameObject().position();
  InstantiateTurnedAsTemplate(shieldBlastVfx, playerPos, nullptr, &scene());
  PlaySoundClip(shieldBlastSfx);
  for (Collider* c : Physics::OverlapCircle(scene(), gameObject().position(), shieldBlastRadius)) {
    // The query has no layer mask, so this tag is what keeps the blast off everything but enemies.
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    IDamageable* target = FindDamageable(*c);
    if (!target) continue;
    target->GetDamage(damage, DamageType::normal);
    target->GetFrostEffect(shieldBlastFreezeEffectPercent, shieldBlastFreezeEffectDuration);
  }
}

void ShieldManager::HashState(StateHasher& h) const {
  h.Add(shieldActive);
  h.Add(currectGenerateShieldTime);
}

}  // namespace rf
