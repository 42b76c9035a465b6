/*
 * Turns the end of a player's dash into a blast around the player. Setup copies another wave's
 * tuning and calls OnStart, which subscribes to the player's events and resets the current values
 * from the initial ones. OnWeaponChange keeps the gun reference up to date, and OnDashComplete
 * reads that gun's damage when the blast goes off.
 */
#include "player/dash_wave.h"

#include "common/damageable.h"
#include "common/tags.h"
#include "platform/hash.h"
#include "platform/physics.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/power_template.h"
#include "weapons/weapon.h"

namespace rf {

void DashWave::Tune(Tuner& t) {
  t("initWaveKnockBackRadius", initWaveKnockBackRadius, Range{0, 1000})("initWaveKnockBackPower",
                                                                        initWaveKnockBackPower, Range{-1e5, 1e5})(
      "initWavePercentDamage", initWavePercentDamage, Range{0, 10000})("BlastWave", BlastWave)("waveSound", waveSound);
}

void DashWave::Setup(const DashWave& wave) {
  initWaveKnockBackRadius = wave.initWaveKnockBackRadius;
  initWaveKnockBackPower = wave.initWaveKnockBackPower;
  initWavePercentDamage = wave.initWavePercentDamage;
  BlastWave = wave.BlastWave;
  waveSound = wave.waveSound;
  OnStart();
}

// Can run more than once: the old listeners come off first, or a second start would make each dash
// blast twice. Changes made to the current values are lost.
void DashWave::OnStart() {
  if (Player* old = player.get()) {
    old->OnDashCompleteEvent.RemoveAll(this);
    old->OnWeaponChangeEvent.RemoveAll(this);
  }
  player = GetComponent<Player>();
  if (Player* p = player.get()) {
    weapon = p->GetCurrentWeapon();
    p->OnDashCompleteEvent.Add(this, [this] { OnDashComplete(); });
    p->OnWeaponChangeEvent.Add(this, [this] { OnWeaponChange(); });
  }
  currentWaveKnockBackRadius = initWaveKnockBackRadius;
  currentWaveKnockBackPower = initWaveKnockBackPower;
  currentWavePercentDamage = initWavePercentDamage;
}

void DashWave::OnWeaponChange() {
  if (Player* p = player.get()) weapon = p->GetCurrentWeapon();
}

void DashWave::OnDashComplete() {
  Player* p = player.get();
  if (!p) return;
  Vec2 center = p->gameObject().position();
  InstantiateTurnedAsTemplate(BlastWave, center, nullptr, &scene());
  float damage = 0;
  // Read at the moment of the blast, so earlier damage changes count: 50 percent of a gun at 20
  // gives 10. Without a gun the wave only pushes.
  if (Weapon* gun = weapon.get()) damage = currentWavePercentDamage / 100.0f * gun->currentDamage;
  Physics::RadialEffect(scene(), center, currentWaveKnockBackRadius, currentWaveKnockBackPower, tags::kEnemyHitbox,
                        [&](const RadialHit& hit) {
                          IDamageable* target = DamageableOn(hit.parent);
                          if (!target) return;
                          // Only the push shrinks with distance: power 500 at factor 0.4 pushes
                          // with 200, while the damage stays whole.
                          target->GetKnockBack(currentWaveKnockBackPower * hit.factor, hit.direction);
                          target->GetDamage(damage, DamageType::normal);
                        });
  PlaySoundClip(waveSound);
}

void DashWave::HashState(StateHasher& h) const {
  h.Add(currentWaveKnockBackRadius);
  h.Add(currentWaveKnockBackPower);
  h.Add(currentWavePercentDamage);
}

}  // namespace rf
