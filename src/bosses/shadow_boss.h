#pragma once
// The shadow boss: a gunman made of shadow. It has no attack sequences. It
// keeps `currentAttackRadius` (the range of the gun in hand) from the player,
// turns its gun holder toward the player and lets its gun fire while the
// player is within that range plus 1. Three timers run side by side for its
// whole life:
// - gun change: every uniform [minWeaponDuration, maxWeaponDuration] seconds
//   a gun is drawn from the phase's weighted list;
// - dash: after a uniform [minDashChargeTime, maxDashChargeTime] seconds a
//   line warns of it, then the boss dashes past the player (aimed at the
//   player turned by up to dashMissAngle) for dashDuration seconds; it
//   cannot be hit and does not shoot meanwhile;
// - teleport charge: after a uniform [teleportMinChargeDuration,
//   teleportMaxChargeDuration] seconds the teleport is charged (a glow
//   shows it) and the next hit does no damage: the boss jumps to
//   teleportRadius behind the player, as seen from where it stood.
// Once its health is strictly below startPhase2WhenHpUnderPercent of the
// full, it draws from the second gun list, at once.
#include <string>
#include <vector>

#include "bosses/boss_fight.h"
#include "platform/event.h"
#include "platform/name.h"

namespace rf {

class ShadowBossWeapon;
class Animator;

class ShadowBoss : public BossFight {
  RF_COMPONENT(ShadowBoss)
 public:
  // A gun of a phase's list: the child path of one of `weapons`, and its chance in percent.
  struct AttackProperties {
    std::string Weapon;
    float Chance = 0;
    void Tune(Tuner& t);
  };

  // ---- Tuning values.
  std::string gunHolder = "Gun Holder";  // child: the pivot turned toward the player
  std::vector<std::string> weapons;      // children: every gun of the boss
  std::vector<AttackProperties> phase1Weapons, phase2Weapons;
  float startPhase2WhenHpUnderPercent = 50;
  float minWeaponDuration = 5, maxWeaponDuration = 15;
  std::string hitBox = "Hitbox";  // child: the damage collider, hidden while dashing
  float dashDuration = 2, dashSpeed = 6, dashMissAngle = 25;
  float minDashChargeTime = 5, maxDashChargeTime = 10;
  float dashWarningTime = 0.6f;  // the line shows this long before a dash
  Name dashLine;                 // template of the dash's warning line, a capsule DangerZone ("" = none)
  SoundClip dashSfx;
  float teleportMinChargeDuration = 10, teleportMaxChargeDuration = 20;
  float teleportRadius = 5, teleportMissDegree = 25;
  std::string teleportGlow;  // child shown while the teleport is charged ("" = none)
  Name teleportVfx;          // template ("" = none)
  SoundClip teleportSfx;

  // ---- Run-time state.
  Event<bool> OnSetShootCondition;  // raised every late frame: may the gun fire
  Ref<ShadowBossWeapon> currentWeapon;
  float currentAttackRadius = 0;
  Vec2 moveTargetPos;
  bool fire = false;
  Vec2 aimDirection{1, 0};
  bool dashing = false;
  bool teleportCharged = false;
  bool phase2 = false;
  const std::vector<AttackProperties>* currentPhaseWeapons = nullptr;
  Vec2 dashVelocity;
  float dashTime = 0;

  // Draws the gun in hand from the phase's list (a roll past the list's
  // total keeps the current one) and schedules the next draw.
  void SelectWeapon();
  // The gun of entry-list roll `r` (0..99), or null past the list's total.
  ShadowBossWeapon* WeaponForRoll(const std::vector<AttackProperties>& list, int r) const;
  void StartDashing();
  void ChargeTeleport();
  void Teleport();
  // Hides the hit box when true, shows it when false.
  void SetInvulnerable(bool Invulnerable);
  ShadowBossWeapon* Weapon(size_t i) const { return i < guns_.size() ? guns_[i].get() : nullptr; }
  size_t WeaponCount() const { return guns_.size(); }
  GameObject* DashLineShown() const { return dashLine_.get(); }

  void GetDamage(float dmg, DamageType damageType = DamageType::normal) override;
  void GetKnockBack(float knockBackPower, Vec2 knockBackDirection) override;
  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  int IndexOfGun(const std::string& child) const;
  void EnterPhase2();
  void ScheduleDash();
  void ScheduleTeleport();
  void ShowDashWarning();
  void StepDash();
  void EndDash();
  void PlaceDashLine(Vec2 from, Vec2 direction);
  void HideDashLine();
  void Move();
  void Aim();
  std::vector<Ref<ShadowBossWeapon>> guns_;
  Ref<GameObject> holder_, hitBox_, glow_, dashLine_;
  Animator* animator_ = nullptr;
  long long teleportFrame_ = -1;  // pushes in the frame of a teleport are dodged too
};

}  // namespace rf
